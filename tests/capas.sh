#!/bin/sh
# Each layer includes only from the layers below it. Any line printed here is an include that
# points upwards.
cd "${1:-.}" || exit 2
! grep -rnE '#include "(workbench|operaciones|graph|shell)/' engine \
  && ! grep -rnE '#include "(operaciones|graph|shell)/' workbench \
  && ! grep -rnE '#include "(graph|shell)/' operaciones \
  && ! grep -rnE '#include "(workbench|operaciones|shell)/' graph \
  && ! grep -rnE '#include "(engine|workbench|operaciones|graph|shell)/' platform/servicios.h platform/servicios.cpp platform/svg
