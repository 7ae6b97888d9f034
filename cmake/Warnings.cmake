# Warnings for every target of the project.
add_compile_options(-Wall -Wextra)
if(VESPRA_WERROR)
  add_compile_options(-Werror)
endif()
