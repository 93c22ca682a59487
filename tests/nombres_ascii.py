#!/usr/bin/env python3
"""The program's identifiers are its Spanish words written in ASCII: the same letters without their
diacritics, and ñ written n (Tamano, Senal, Anade). String and character literals and comments keep
their accents.

  nombres_ascii.py              rewrites every identifier of the C++ files that git knows
  nombres_ascii.py --informe    lists the names that would meet a name already in use
  nombres_ascii.py --comprueba  fails, listing them, if any identifier is not ASCII

Only identifiers change: the text is cut into literals, comments, numbers and identifiers, and
everything but the identifiers is written back byte for byte."""
import collections, os, re, subprocess, sys

MAPA = {'á':'a','é':'e','í':'i','ó':'o','ú':'u','ü':'u','Á':'A','É':'E','Í':'I','Ó':'O','Ú':'U','Ü':'U',
        'ñ':'n','Ñ':'N'}

def ascii(nombre):
    out = []
    for c in nombre:
        if ord(c) < 128: out.append(c)
        elif c in MAPA: out.append(MAPA[c])
        else: raise SystemExit(f'sin regla para {c!r} en {nombre}')
    return ''.join(out)

ID_INICIO = re.compile(r'[A-Za-z_\u0080-\uffff]')
ID_RESTO = re.compile(r'[A-Za-z0-9_\u0080-\uffff]*')

def tokens(s):
    """Yields (kind, text): kind is 'id' for identifiers, 'otro' for everything else."""
    i, n = 0, len(s)
    while i < n:
        c = s[i]
        if s.startswith('//', i):
            j = s.find('\n', i)
            j = n if j < 0 else j
            # a comment continued by a backslash goes on
            while j < n and s[j-1] == '\\':
                k = s.find('\n', j+1); j = n if k < 0 else k
            yield 'otro', s[i:j]; i = j; continue
        if s.startswith('/*', i):
            j = s.find('*/', i+2); j = n if j < 0 else j+2
            yield 'otro', s[i:j]; i = j; continue
        m = re.match(r'(u8|u|U|L)?R"([^(\s]{0,16})\(', s[i:])
        if m and (i == 0 or not re.match(r'[A-Za-z0-9_]', s[i-1])):
            fin = ')' + m.group(2) + '"'
            j = s.find(fin, i + m.end()); j = n if j < 0 else j + len(fin)
            yield 'otro', s[i:j]; i = j; continue
        m = re.match(r'(u8|u|U|L)?(["\'])', s[i:])
        if m and (m.group(1) is None or i == 0 or not re.match(r'[A-Za-z0-9_\u0080-\uffff]', s[i-1])):
            q = m.group(2); j = i + m.end()
            while j < n and s[j] != q:
                if s[j] == '\\': j += 1
                elif s[j] == '\n': break
                j += 1
            j += 1
            yield 'otro', s[i:j]; i = j; continue
        if c.isdigit() or (c == '.' and i+1 < n and s[i+1].isdigit()):
            m = re.match(r"\.?[0-9](?:[eEpP][+-]|[0-9A-Za-z_.']|)*", s[i:])
            yield 'otro', m.group(0); i += m.end(); continue
        if ID_INICIO.match(c):
            m = ID_RESTO.match(s, i+1)
            yield 'id', s[i:m.end()]; i = m.end(); continue
        yield 'otro', c; i += 1

def main():
    if len(sys.argv) > 1 and not sys.argv[-1].startswith('--'):
        os.chdir(sys.argv[-1])
    try:
        archivos = subprocess.check_output(['git', 'ls-files'], text=True, stderr=subprocess.DEVNULL).split('\n')
    except (OSError, subprocess.CalledProcessError):
        # A tree without git: every file but the build folders'.
        archivos = [os.path.relpath(os.path.join(d, a)) for d, sub, nombres in os.walk('.')
                    for a in nombres if not d.startswith(('./build', './.git'))]
    archivos = [a for a in archivos if a.endswith(('.cpp', '.h'))]
    textos = {a: open(a, encoding='utf-8').read() for a in archivos}
    ids = collections.Counter()
    for s in textos.values():
        for k, t in tokens(s):
            if k == 'id': ids[t] += 1
    noascii = {t for t in ids if any(ord(c) > 127 for c in t)}
    destino = collections.defaultdict(set)
    for t in noascii: destino[ascii(t)].add(t)
    choques = {d: v for d, v in destino.items() if len(v) > 1 or d in ids}
    if '--comprueba' in sys.argv:
        for a, s in sorted(textos.items()):
            linea = 1
            for k, t in tokens(s):
                if k == 'id' and t in noascii: print(f'{a}:{linea}: {t}')
                linea += t.count('\n')
        sys.exit(1 if noascii else 0)
    if '--informe' in sys.argv:
        for d, v in sorted(choques.items()):
            print(d, sorted(v), 'ya existe' if d in ids else '')
        print(len(noascii), 'nombres;', len(choques), 'choques')
        return
    if choques and '--forzar' not in sys.argv:
        raise SystemExit(f'{len(choques)} choques: --informe')
    for a, s in textos.items():
        nuevo = ''.join(ascii(t) if k == 'id' else t for k, t in tokens(s))
        assert ''.join(t for _, t in tokens(s)) == s, a
        if nuevo != s:
            open(a, 'w', encoding='utf-8').write(nuevo)

main()
