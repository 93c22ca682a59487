/*
 * Holds a constant table that pairs operation names with a caption, a data format and a sample
 * line, and hands it out through Ejemplos() as a read-only span.
 */
#include "operaciones/ejemplos.h"

namespace dorvalis {

namespace {

// The samples keep to the limits the operations check: the Lagrange row has six numbers, an even
// count above two, and 10,30 is far below the 25000 allowed between the ends of a prime search.
// The function lists for the common divisor and multiple hold polynomials only, because a list of
// two or more with a quotient is refused. Many answers can be checked by hand: 12,18,30 has the
// divisor 6; 4,6,10 goes from 4*6/2 = 12 to 12*10/2 = 60; X^3-3*X has a local maximum of 2 at X =
// -1 and a local minimum of -2 at X = 1.
constexpr EjemploOperacion Tabla[] = {
    {"Resolver sistema lineal", "Resolver sistema lineal",
     "una ecuación lineal por línea en X(1) .. X(256)", "2*X(1)-1=X(1)+2"},
    {"Hallar máximo común divisor", "Hallar máximo común divisor", "números, separados por comas o en varias líneas", "12,18,30"},
    {"Hallar mínimo común múltiplo", "Hallar mínimo común múltiplo", "números, separados por comas o en varias líneas", "4,6,10"},
    {"Hallar divisores", "Hallar divisores", "un número entero", "36"},
    {"Hallar factores primos", "Descomponer en factores primos", "un número entero", "360"},
    {"Hallar números primos", "Hallar números primos", "a,b: los extremos del intervalo", "10,30"},
    {"Hallar soluciones ecuación", "Hallar soluciones", "f(x),a,b", "X^2-2,0,2"},
    {"Hallar máximos", "Hallar máximos", "f(x),a,b", "X^3-3*X,-2,2"},
    {"Hallar mínimos", "Hallar mínimos", "f(x),a,b", "X^3-3*X,-2,2"},
    {"Hallar puntos de inflexión", "Hallar puntos de inflexión", "f(x),a,b", "X^3-3*X^2,0,3"},
    {"Hallar área", "Hallar área en un intervalo", "f(x),a,b", "X^2,0,3"},
    {"Derivar", "Hallar derivada", "f(x)", "X^2*SIN(X)"},
    {"Hallar tangente", "Hallar la ecuación de la tangente a un punto", "f(x),punto", "X^2,1"},
    {"Hallar secante", "Hallar la ecuación de la secante a dos puntos", "f(x),a,b: los dos puntos", "X^2,1,3"},
    {"Desarrollo completo", "Desarrollar totalmente", "f(x)", "(X+1)^3"},
    {"Desarrollo simplificado", "Desarrollar simplificadamente", "f(x)", "2*X+3*X+(X+1)^2"},
    {"Simplificar función racional", "Simplificar función racional", "f(x): una función racional", "(X^2-1)/(X+1)"},
    {"Factorizar función racional", "Factorizar función racional", "f(x),a,b: las raíces se buscan entre a y b", "X^3-X,-2,2"},
    {"Máximo común divisor función racional", "Máximo común divisor funciones racionales",
     "funciones racionales, separadas por comas o en varias líneas", "X^2-1,X^2+2*X+1"},
    {"Mínimo común múltiplo función racional", "Mínimo común múltiplo funciones racionales",
     "funciones racionales, separadas por comas o en varias líneas", "X^2-1,X+1"},
    {"Desarrollo completo multivariable", "Desarrollar totalmente con más de una variable",
     "f(a,b,...,z): una función de varias letras", "(A+B)^2*(X-Y)"},
    {"Desarrollo simplificado multivariable", "Desarrollar simplificadamente con más de una variable",
     "f(a,b,...,z): una función de varias letras", "2*A*B+3*A*B+(A+B)^2"},
    {"Convertir coeficientes a fracción continua", "Convertir coeficientes a fracción continua", "f(x)",
     "0.75*X^2+1.5*X-2"},
    {"Hallar polinomio de Lagrange", "Hallar polinomio de Lagrange", "x1,y1,x2,y2,...: los puntos, en una o varias líneas",
     "1,1,2,4,3,9"},
    {"Hallar intersecciones", "Hallar intersecciones", "f(x),g(x),a,b", "SIN(X),COS(X),-3,3"},
    {"Tabla de valores", "Tabla de valores", "f(x),a,b,h: de a a b con el paso h", "X^2-1,0,1,.25"},
};

}  // namespace

// The span points at the static table, so it stays valid for the whole run and the caller has
// nothing to free.
std::span<const EjemploOperacion> Ejemplos() { return Tabla; }

}  // namespace dorvalis
