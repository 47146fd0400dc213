# SPDX-License-Identifier: GPL-3.0-or-later
# Read by CTest before it runs the tests: what a test sees of the host is the same on every
# machine. A first start takes the place of the host's time zone, so the tests run in
# universal time unless they name a zone themselves.
set(ENV{TZ} "UTC")
