// How many scripts of the longest storable text the compiler gets through a second.
#include <benchmark/benchmark.h>

#include <string>

#include "ostrel/Compiler/ScriptCompiler.h"

namespace {

// Statements as the editor's wizards and users write them, indented and spaced.
std::string Block(const std::string& suffix) {
  return "inicio" + suffix +
         ":\r\n"
         "    if (Param == 0)\r\n"
         "        goto apagar" +
         suffix +
         ";\r\n"
         "    Var1 = Var1 + 1;\r\n"
         "    if (Var1 >= 10) Var1 = 0;\r\n"
         "    send_telegram(1/2/3, dpt5, Var1, write);\r\n"
         "    Enciende O1;\r\n"
         "    Espera 20;\r\n"
         "    goto fin" +
         suffix +
         ";\r\n"
         "apagar" +
         suffix +
         ":\r\n"
         "    Apaga O1;\r\n"
         "    Var2 = (Var1 + 4) * 2;\r\n"
         "    if (Var2 < (Var3 + 1)) regula O2 128;\r\n"
         "fin" +
         suffix + ":\r\n";
}

// `blocks` blocks, then blank lines up to the 2,047 characters a script may hold.
std::string LongestScript(int blocks) {
  std::string script;
  for (int i = 0; i < blocks; ++i) script += Block(std::to_string(i));
  while (script.size() + 2 <= compiler::kMaxScriptTextLength) script += "\r\n";
  script.resize(compiler::kMaxScriptTextLength, ' ');
  return script;
}

void Compile(benchmark::State& state, const std::string& script, compiler::CompileStatus expected) {
  if (compiler::CompileScript(script).status != expected) {
    state.SkipWithError("benchmark script does not give the expected outcome");
    return;
  }
  for (auto _ : state) {
    benchmark::DoNotOptimize(compiler::CompileScript(script));
  }
  state.SetItemsProcessed(state.iterations());
  state.counters["scripts/s"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

// As much code as fits into 64 words.
void BM_CompileLongestScript(benchmark::State& state) {
  Compile(state, LongestScript(2), compiler::CompileStatus::Ok);
}
BENCHMARK(BM_CompileLongestScript);

// Statements all the way: the lexer and parser read 2,047 characters of code, the
// assembler stops at 64 words.
void BM_CompileDenseScript(benchmark::State& state) {
  Compile(state, LongestScript(5), compiler::CompileStatus::Oversize);
}
BENCHMARK(BM_CompileDenseScript);

}  // namespace
