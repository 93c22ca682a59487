// A graph wired to recording stand-ins: a drawing surface that keeps every call and plain
// text boxes, with the recording services installed.
#pragma once

#include <array>
#include <deque>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/expression/expresion.h"
#include "engine/expression/funcion.h"
#include "graph/grafica.h"
#include "platform/prueba/servicios_grabados.h"

namespace dorvalis::prueba {

struct SuperficieGrabada : SuperficieDibujo {
  struct Orden {
    char tipo;  // 'B' clear, 'P' pixel, 'L' line to
    double x, y;
    Color color;
  };
  std::vector<Orden> ordenes;
  struct Ubicacion {
    Forma forma;
    double x1, y1, x2, y2;
  };
  std::vector<Ubicacion> formas;

  void Borra() override {
    ordenes.push_back({'B', 0, 0, {}});
    sombras.clear();
  }
  void PonPunto(double x, double y, Color c) override { ordenes.push_back({'P', x, y, c}); }
  void LineaHasta(double x, double y, Color c) override { ordenes.push_back({'L', x, y, c}); }
  void MueveForma(Forma f, double x1, double y1, double x2, double y2) override { formas.push_back({f, x1, y1, x2, y2}); }
  Cuadricula cuadricula;
  int cuadriculas = 0;  // scales handed over, empty ones included
  void PonCuadricula(const Cuadricula& c) override {
    cuadricula = c;
    ++cuadriculas;
  }
  std::vector<std::vector<PuntoLogico>> sombras;  // the regions of a result, since the last clear
  void Sombrea(const std::vector<PuntoLogico>& contorno, Color) override { sombras.push_back(contorno); }

  // Calls after the last clear.
  std::vector<Orden> DesdeBorrado() const {
    std::vector<Orden> r;
    for (const auto& o : ordenes) {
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
  int enfoques = 0;
  std::string Texto() const override { return texto; }
  void PonTexto(const std::string& t) override { texto = t; }
  int InicioSeleccion() const override { return inicio; }
  int LongitudSeleccion() const override { return longitud; }
  void Selecciona(int i, int l) override { inicio = i; longitud = l; }
  void Enfoca() override { ++enfoques; }
  bool Bloqueada() const override { return bloqueada; }
  void PonBloqueada(bool b) override { bloqueada = b; }
};

// A printer that keeps every call. Dialogs answer as told (print when nothing is left); a step
// can be made to fail a number of times.
struct ImpresoraGrabada : Impresora {
  struct Orden {
    char tipo;  // 'P' pixel, 'L' line to, 'R' line, 'T' text, 'E' scale, 'F' font, 'D' end, 'A' abandon,
                // 'C' clip, 'Q' clip removed, 'G' scale grid
    double x = 0, y = 0, x2 = 0, y2 = 0;
    Color color{};
    std::string texto;
    Orden(char t, double x_ = 0, double y_ = 0, double x2_ = 0, double y2_ = 0, Color c = {}, std::string s = {})
        : tipo(t), x(x_), y(y_), x2(x2_), y2(y2_), color(c), texto(std::move(s)) {}
  };
  std::vector<Orden> ordenes;
  std::deque<bool> respuestasDialogo;
  int dialogos = 0;
  int fallosDialogo = 0;   // dialogs that fail before answering
  int fallosBiblioteca = 0;  // dialogs that fail with a library's own exception
  int fallosAlTerminar = 0;  // ends of document that fail
  Color colorTexto{};
  double textoX = 0, textoY = 0, izquierda = 0;

  bool MuestraDialogo() override {
    ++dialogos;
    if (fallosBiblioteca > 0) {
      --fallosBiblioteca;
      throw std::runtime_error("QPrintDialog: no printer backend");
    }
    if (fallosDialogo > 0) {
      --fallosDialogo;
      throw FalloEjecucion(482, "Impresora no preparada");
    }
    if (respuestasDialogo.empty()) return true;
    const bool r = respuestasDialogo.front();
    respuestasDialogo.pop_front();
    return r;
  }
  void PonEscala(double l, double t, double w, double h) override {
    izquierda = l;
    ordenes.push_back({'E', l, t, w, h});
  }
  void PonFuente(const std::string& nombre, int puntos) override { ordenes.push_back({'F', double(puntos), 0, 0, 0, {}, nombre}); }
  void PonColorTexto(Color c) override { colorTexto = c; }
  void PonPosicionTexto(double x, double y) override {
    textoX = x;
    textoY = y;
  }
  // One logical unit per line.
  void ImprimeLinea(const std::string& t) override {
    ordenes.push_back({'T', textoX, textoY, 0, 0, colorTexto, t});
    textoX = izquierda;
    textoY -= 1;
  }
  void TerminaDocumento() override {
    if (fallosAlTerminar > 0) {
      --fallosAlTerminar;
      throw FalloEjecucion(482, "Impresora sin papel");
    }
    ordenes.push_back({'D'});
  }
  void AbandonaDocumento() override { ordenes.push_back({'A'}); }
  // Width of a line at the last font size, as a share of the page; none by default.
  std::function<double(const std::string&, int)> ancho;
  double AnchoTexto(const std::string& t) override {
    int puntos = 0;
    for (const auto& o : ordenes)
      if (o.tipo == 'F') puntos = static_cast<int>(o.x);
    return ancho ? ancho(t, puntos) : 0;
  }
  void Recorta(double x1, double y1, double x2, double y2) override { ordenes.push_back({'C', x1, y1, x2, y2}); }
  void QuitaRecorte() override { ordenes.push_back({'Q'}); }
  Cuadricula cuadricula;
  void PonCuadricula(const Cuadricula& c) override {
    cuadricula = c;
    ordenes.push_back({'G'});
  }
  void PonPunto(double x, double y, Color c) override { ordenes.push_back({'P', x, y, 0, 0, c}); }
  void LineaHasta(double x, double y, Color c) override { ordenes.push_back({'L', x, y, 0, 0, c}); }
  void Linea(double x1, double y1, double x2, double y2, Color c) override { ordenes.push_back({'R', x1, y1, x2, y2, c}); }

  std::vector<Orden> DeTipo(char tipo) const {
    std::vector<Orden> r;
    for (const auto& o : ordenes)
      if (o.tipo == tipo) r.push_back(o);
    return r;
  }
  std::vector<std::string> Textos() const {
    std::vector<std::string> r;
    for (const auto& o : DeTipo('T')) r.push_back(o.texto);
    return r;
  }
};

// A scroll bar whose change notification runs at once, as the toolkit's does.
struct BarraSimple : BarraDesplazamiento {
  int valor = 0;
  std::function<void()> alCambiar;
  int Valor() const override { return valor; }
  void PonValor(int v) override {
    if (v == valor) return;
    valor = v;
    if (alCambiar) alCambiar();
  }
};

class GraficaPrueba : public ::testing::Test {
 protected:
  GraficaPrueba() {
    g.VisorFunciones = &visor;
    g.txtMasX = &masX;
    g.txtMenosX = &menosX;
    g.txtMasY = &masY;
    g.txtMenosY = &menosY;
    g.txtX = &x;
    for (int i = 0; i < NumeroFunciones; ++i) {
      g.txtfx[i] = &fx[i];
      g.txtFxValor[i] = &valor[i];
    }
    g.AlCambiarZoom = [this](const std::string& t, bool d) {
      tituloZoom = t;
      zoomDisponible = d;
    };
    g.hsEjeX = &hsEjeX;
    g.vsEjeY = &vsEjeY;
    g.hsx = &hsx;
    hsEjeX.alCambiar = [this] { g.CambiaEjeX(); };
    vsEjeY.alCambiar = [this] { g.CambiaEjeY(); };
    hsx.alCambiar = [this] { g.CambiaCursor(); };
  }

  // Ticks function i with the given text, as the check box does.
  void Activa(int i, const std::string& texto) {
    fx[i].texto = texto;
    ASSERT_TRUE(g.ClicFuncion(i, true)) << texto;
  }

  // The five view values, in the order of the saved view.
  std::array<double, 5> VistaActual() const { return {g.MasX, g.MenosX, g.MasY, g.MenosY, g.PuntoX}; }

  // Checks and compiles a text as the function boxes do, into compilada.
  void Compila(std::string texto) {
    ASSERT_TRUE(SintaxisValida(cal, texto)) << texto;
    compilada = std::make_shared<const FuncionCompilada>(texto);
  }
  std::shared_ptr<const FuncionCompilada> compilada;

  ServiciosGrabados servicios;
  SuperficieGrabada visor;
  CajaSimple masX, menosX, masY, menosY, x;
  CajaSimple fx[NumeroFunciones], valor[NumeroFunciones];
  BarraSimple hsEjeX, vsEjeY, hsx;
  std::string tituloZoom;
  bool zoomDisponible = true;
  Grafica g;
  Calculo& cal = g.cal;
};

}  // namespace dorvalis::prueba
