#!/usr/bin/env python3
"""Fails when a library under src/ includes a header of a library it may not use.

The allowed uses are those of the table in docs/ARCHITECTURE.md (and their own uses in turn).
Prints every violation as `file:line: folder -> folder (header)`; exit status 1 when any."""
import os
import re
import sys

ALLOWED = {
    'platform': [],
    'date': [],
    'datetime': ['platform', 'date'],
    'core': ['platform', 'date'],
    'diagnostics': ['platform', 'date'],
    'shell': ['platform'],
    'media': ['platform', 'diagnostics'],
    'about': ['platform', 'date'],
    'memo/content': ['platform'],
    'memo/widgets': ['platform'],
    'memo/alarm': ['core', 'datetime', 'media', 'memo/widgets'],
    'memo/actions': ['core', 'memo/content', 'memo/widgets'],
    'memo/history': ['platform', 'date', 'memo/content'],
    'memo/history/window': ['platform', 'memo/history'],
    'memo': ['core', 'datetime', 'diagnostics', 'shell', 'media', 'memo/content',
             'memo/widgets', 'memo/alarm', 'memo/actions', 'memo/history', 'memo/history/window'],
    'search': ['platform', 'memo/content'],
    'search/window': ['platform', 'search'],
    'app': ['core', 'datetime', 'diagnostics', 'shell', 'media', 'about', 'memo', 'memo/history',
            'search', 'search/window'],
}


def closure(folder, seen=None):
    seen = set() if seen is None else seen
    for dep in ALLOWED[folder]:
        if dep not in seen:
            seen.add(dep)
            closure(dep, seen)
    return seen


def library_of(path):
    parts = path.split('/')
    best = None
    for lib in ALLOWED:
        lp = lib.split('/')
        if parts[:len(lp)] == lp and (best is None or len(lp) > len(best.split('/'))):
            best = lib
    return best


def main():
    root = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'src')
    owner = {}
    sources = []
    for dp, _dn, fn in os.walk(root):
        for f in fn:
            if f.endswith(('.h', '.cpp')):
                rel = os.path.relpath(os.path.join(dp, f), root)
                lib = library_of(rel)
                if lib is None:
                    print(f'{rel}: folder without a library in the table')
                    return 1
                sources.append((rel, lib))
                if f.endswith('.h'):
                    owner.setdefault(f, lib)
    include = re.compile(r'^\s*#\s*include\s+"([^"]+)"')
    bad = 0
    for rel, lib in sources:
        allowed = closure(lib) | {lib}
        with open(os.path.join(root, rel), encoding='utf-8') as fh:
            for no, line in enumerate(fh, 1):
                m = include.match(line)
                if not m:
                    continue
                target = owner.get(os.path.basename(m.group(1)))
                if target and target not in allowed:
                    print(f'src/{rel}:{no}: {lib} -> {target} ({m.group(1)})')
                    bad += 1
    return 1 if bad else 0


if __name__ == '__main__':
    sys.exit(main())
