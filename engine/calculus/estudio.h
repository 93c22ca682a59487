// The study of a function f of X on an interval [a, b] with the step h: its real solutions,
// maxima, minima, inflection points and the area between its graph and the X axis.
//
// Each Dev... routine appends its answer block (CR LF CR LF and apostrophe lines) to salida as it
// goes, so that what was found before a failure is still there for the caller to show.
#pragma once

#include <string>
#include <vector>

#include "engine/calculus/derivadas.h"
#include "engine/expression/calculo.h"

namespace dorvalis {

// A point an answer names: its coordinates, and the two numbers as the answer writes them.
struct PuntoHallado {
  double x = 0, y = 0;
  std::string textoX, textoY;
  bool operator==(const PuntoHallado&) const = default;
};

void DevSolucionesReales(Calculo& cal, const std::string& f, double a, double b, double h, std::string& salida);
void DevMaximos(Calculo& cal, const std::string& f, double a, double b, double h, std::string& salida);
void DevMinimos(Calculo& cal, const std::string& f, double a, double b, double h, std::string& salida);
void DevPuntosInflexion(Calculo& cal, const std::string& f, double a, double b, double h, std::string& salida);
// The same studies, each point written into the answer also added to hallados, in order.
void DevSolucionesReales(Calculo& cal, const std::string& f, double a, double b, double h, std::string& salida,
                         std::vector<PuntoHallado>& hallados);
void DevMaximos(Calculo& cal, const std::string& f, double a, double b, double h, std::string& salida,
                std::vector<PuntoHallado>& hallados);
void DevMinimos(Calculo& cal, const std::string& f, double a, double b, double h, std::string& salida,
                std::vector<PuntoHallado>& hallados);
void DevPuntosInflexion(Calculo& cal, const std::string& f, double a, double b, double h, std::string& salida,
                        std::vector<PuntoHallado>& hallados);
void DevArea(Calculo& cal, const std::string& f, double a, double b, double h, std::string& salida);

// The first critical point at or after a: "Máximo en X=r    f(X)=v", "Mínimo en X=r    f(X)=v",
// the bare root r when it cannot be classified, or "No hay puntos extremos". raíz, when given,
// gets the unrounded abscissa of the root.
std::string DevPuntoExtremo(Calculo& cal, const std::string& f, double a, double b, double h, double* raiz = nullptr,
                            PuntoHallado* punto = nullptr);
// The first inflection point at or after a: "Punto de inflexión en X=r    f(X)=v", the bare root
// r when f cannot be evaluated there, or "No hay punto de inflexión". punto, when given, gets the
// point of a classified answer (a maximum, a minimum, an inflection point).
std::string DevPuntoInflexion(Calculo& cal, const std::string& f, double a, double b, double h, double* raiz = nullptr,
                              PuntoHallado* punto = nullptr);
// The same on the derivatives of a function that the caller keeps from one search to the next.
std::string DevPuntoExtremo(Calculo& cal, DerivadasFuncion& f, double a, double b, double h, double* raiz = nullptr,
                            PuntoHallado* punto = nullptr);
std::string DevPuntoInflexion(Calculo& cal, DerivadasFuncion& f, double a, double b, double h, double* raiz = nullptr,
                              PuntoHallado* punto = nullptr);

}  // namespace dorvalis
