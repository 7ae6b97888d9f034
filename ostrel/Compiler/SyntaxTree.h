// The syntax tree of one script: statements under Sentencia, expressions under
// Expresion. Each node writes its own intermediate code: one item a line, prefix order.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace compiler {

class Expresion {
 public:
  virtual ~Expresion() = default;
  virtual void GenCode(std::string& code) const = 0;

  float value = 0;  // the constant of a CteInt or CteReal
  int line = 0;     // where the expression (an operator: its operator) stands
};

class Ident : public Expresion {
 public:
  Ident(std::string name, int line);
  void GenCode(std::string& code) const override;
  std::string name;
};

class CteInt : public Expresion {
 public:
  CteInt(std::string text, int line);
  void GenCode(std::string& code) const override;
  std::string text;  // as typed, for messages
};

class CteReal : public Expresion {
 public:
  CteReal(std::string text, int line);
  void GenCode(std::string& code) const override;
  std::string text;
  bool outOfRange = false;  // too large for a float
};

class Aritmetica : public Expresion {
 public:
  Aritmetica(std::unique_ptr<Expresion> left, std::string op, std::unique_ptr<Expresion> right,
             int line);
  void GenCode(std::string& code) const override;
  std::unique_ptr<Expresion> left;
  std::string op;
  std::unique_ptr<Expresion> right;
};

class Dpt : public Expresion {
 public:
  Dpt(std::string text, int line);
  void GenCode(std::string& code) const override;
  std::string text;
};

class DirGrupo : public Expresion {
 public:
  DirGrupo(std::string text, int line);
  void GenCode(std::string& code) const override;
  std::string text;
};

class Condicion {
 public:
  std::unique_ptr<Expresion> left;
  std::string op;
  std::unique_ptr<Expresion> right;
  int line = 0;
};

class Sentencia {
 public:
  virtual ~Sentencia() = default;
  virtual void GenCode(std::string& code) const = 0;
  int line = 0;
};

class Orden : public Sentencia {};

class Enciende : public Orden {
 public:
  void GenCode(std::string& code) const override;
  std::unique_ptr<Expresion> operand;
};

class Apaga : public Orden {
 public:
  void GenCode(std::string& code) const override;
  std::unique_ptr<Expresion> operand;
};

class Regula : public Orden {
 public:
  void GenCode(std::string& code) const override;
  std::unique_ptr<Expresion> output;
  std::unique_ptr<Expresion> value;
};

class Espera : public Orden {
 public:
  void GenCode(std::string& code) const override;
  std::unique_ptr<Expresion> operand;
};

class EnviaTelegrama : public Orden {
 public:
  void GenCode(std::string& code) const override;
  std::unique_ptr<DirGrupo> groupAddress;
  std::unique_ptr<Dpt> dpt;
  std::unique_ptr<Expresion> value;
  std::unique_ptr<Ident> readWrite;
};

class Goto : public Sentencia {
 public:
  void GenCode(std::string& code) const override;
  std::unique_ptr<Ident> label;
};

class If : public Sentencia {
 public:
  void GenCode(std::string& code) const override;
  std::unique_ptr<Condicion> condition;
  std::unique_ptr<Sentencia> statement;  // none for an empty statement
};

class Label : public Sentencia {
 public:
  void GenCode(std::string& code) const override;
  std::unique_ptr<Ident> name;
};

class Asigna : public Sentencia {
 public:
  void GenCode(std::string& code) const override;
  std::unique_ptr<Ident> target;
  std::unique_ptr<Expresion> value;
};

class Script {
 public:
  // Appends the intermediate code of every statement; empty statements write nothing.
  void GenCode(std::string& code) const;
  std::vector<std::unique_ptr<Sentencia>> statements;
};

}  // namespace compiler
