// A workbench in memory with recorded messages, fresh for each test.
#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <utility>

#include "engine/expression/expresion.h"
#include "platform/consola/caja_memoria.h"
#include "platform/prueba/servicios_grabados.h"
#include "workbench/mesa.h"

namespace dorvalis {

// GoogleTest accepts only ASCII letters, digits and "_" in case names.
inline std::string NombreCaso(const std::string& nombre) {
  static const std::pair<const char*, char> letras[] = {{"á", 'a'}, {"é", 'e'}, {"í", 'i'}, {"ó", 'o'},
                                                         {"ú", 'u'}, {"ñ", 'n'}, {"ü", 'u'}};
  std::string r;
  for (std::size_t i = 0; i < nombre.size();) {
    bool hecho = false;
    for (const auto& [utf8, ascii] : letras) {
      if (nombre.compare(i, std::char_traits<char>::length(utf8), utf8) == 0) {
        r += ascii;
        i += std::char_traits<char>::length(utf8);
        hecho = true;
        break;
      }
    }
    if (hecho) continue;
    unsigned char c = static_cast<unsigned char>(nombre[i++]);
    r += std::isalnum(c) && c < 128 ? static_cast<char>(c) : '_';
  }
  return r;
}

class MesaPrueba : public ::testing::Test {
 protected:
  MesaPrueba() {
    mesa.txtSalida = &caja;
  }

  // Puts the text in the workbench and reads its data lines, as the dispatcher does first.
  void Lee(const std::string& texto) {
    caja.PonTexto(texto);
    LeeTextBox(mesa, caja, mesa.LineasDatos);
  }
  bool HaySeleccion() const { return caja.enfoques > 0; }

  ServiciosGrabados servicios;
  CajaMemoria caja;
  Mesa mesa;
  Calculo& cal = mesa.cal;
};

}  // namespace dorvalis
