"""Times SymPy's expand of the polynomials the benchmark expands, its cache cleared before each run.

Prints one line per case: the case name and the CPU seconds of its fastest expand (CPU time and the
fastest run, as the C++ benchmarks are summarised).
"""
import sys
import time

from sympy import expand, symbols
from sympy.core.cache import clear_cache

X, A, B, C, D, E, F, G, H = symbols("X A B C D E F G H")
CASOS = [
    ("(X+1)^10", lambda: (X + 1) ** 10),
    ("(X+1)^20", lambda: (X + 1) ** 20),
    ("(X+1)^40", lambda: (X + 1) ** 40),
    ("(X+1)^100", lambda: (X + 1) ** 100),
    ("(X+1)^400", lambda: (X + 1) ** 400),
    ("(X+1)^1000", lambda: (X + 1) ** 1000),
    ("(A+B+C+1)^6", lambda: (A + B + C + 1) ** 6),
    ("(A+B+C+D+E+F+G+H)^5", lambda: (A + B + C + D + E + F + G + H) ** 5),
    ("(A+B+C+D+E+F)^7", lambda: (A + B + C + D + E + F) ** 7),
    # What "Simplificar función racional" of "(X-3)^311" is measured against.
    ("(X-3)^311", lambda: (X - 3) ** 311),
]


def mide(construye, presupuesto=1.0, mínimo=5, máximo=200):
    tiempos = []
    inicio = time.perf_counter()
    while len(tiempos) < mínimo or (len(tiempos) < máximo and time.perf_counter() - inicio < presupuesto):
        clear_cache()
        t0 = time.process_time()
        expand(construye())
        tiempos.append(time.process_time() - t0)
    return min(tiempos)


def main():
    presupuesto = float(sys.argv[1]) if len(sys.argv) > 1 else 1.0
    for nombre, construye in CASOS:
        print(f"{nombre} {mide(construye, presupuesto):.9g}", flush=True)


if __name__ == "__main__":
    main()
