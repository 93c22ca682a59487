// A graph wired to recording stand-ins: a drawing surface that keeps every call and plain
// text boxes, with the recording services installed.
#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/expression/expresion.h"
#include "graph/grafica.h"
#include "platform/prueba/servicios_grabados.h"

namespace dorvalis::prueba {

struct SuperficieGrabada : SuperficieDibujo {
  struct Orden {
    char tipo;  // 'B' clear, 'P' pixel, 'L' line to
    double x, y;
    Color color;
  };
  std::vector<Orden> órdenes;
  struct Ubicación {
    Forma forma;
    double x1, y1, x2, y2;
  };
  std::vector<Ubicación> formas;

  void Borra() override { órdenes.push_back({'B', 0, 0, {}}); }
  void PonPunto(double x, double y, Color c) override { órdenes.push_back({'P', x, y, c}); }
  void LíneaHasta(double x, double y, Color c) override { órdenes.push_back({'L', x, y, c}); }
  void MueveForma(Forma f, double x1, double y1, double x2, double y2) override { formas.push_back({f, x1, y1, x2, y2}); }

  // Calls after the last clear.
  std::vector<Orden> DesdeBorrado() const {
    std::vector<Orden> r;
    for (const auto& o : órdenes) {
      if (o.tipo == 'B') r.clear();
      else r.push_back(o);
    }
    return r;
  }
};

struct CajaSimple : CajaTexto {
  std::string texto;
  int inicio = 0, longitud = 0;
  bool bloqueada = false;
  std::string Texto() const override { return texto; }
  void PonTexto(const std::string& t) override { texto = t; }
  int InicioSelección() const override { return inicio; }
  int LongitudSelección() const override { return longitud; }
  void Selecciona(int i, int l) override { inicio = i; longitud = l; }
  void Enfoca() override {}
  bool Bloqueada() const override { return bloqueada; }
  void PonBloqueada(bool b) override { bloqueada = b; }
};

class GráficaPrueba : public ::testing::Test {
 protected:
  GráficaPrueba() {
    ReiniciaExpresión();
    g.VisorFunciones = &visor;
    g.txtMásX = &másX;
    g.txtMenosX = &menosX;
    g.txtMásY = &másY;
    g.txtMenosY = &menosY;
    g.txtX = &x;
    for (int i = 0; i < NúmeroFunciones; ++i) {
      g.txtfx[i] = &fx[i];
      g.txtFxValor[i] = &valor[i];
    }
    g.AlCambiarZoom = [this](const std::string& t, bool d) {
      títuloZoom = t;
      zoomDisponible = d;
    };
  }
  ~GráficaPrueba() override { ReiniciaExpresión(); }

  // Checks and compiles a text as the function boxes do.
  void Compila(std::string texto) {
    ASSERT_TRUE(Sintaxis(texto)) << texto;
    CompilaExpresión(texto);
  }

  ServiciosGrabados servicios;
  SuperficieGrabada visor;
  CajaSimple másX, menosX, másY, menosY, x;
  CajaSimple fx[NúmeroFunciones], valor[NúmeroFunciones];
  std::string títuloZoom;
  bool zoomDisponible = true;
  Gráfica g;
};

}  // namespace dorvalis::prueba
