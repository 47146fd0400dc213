// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Periodic perturbations of Jupiter, Saturn, Uranus and Neptune: the classical series in
// the mean longitudes P, Q, S, G of the four planets, with coefficients varying through
// v = T/5 + 0.1. Included only by perturbations.cpp.

inline constexpr std::array<PerturbationTerm, 104> kJupiterTerms{{
    {kA, 0.331364f, 0, sin(1, aV), kOne},  // +0.331364 sin V
    {kA, -0.004692f, 2, sin(1, aV), kOne},  // -0.004692 v² sin V
    {kA, -0.010281f, 1, sin(1, aV), kOne},  // -0.010281 v sin V
    {kA, 0.003228f, 0, cos(1, aV), kOne},  // +0.003228 cos V
    {kA, -0.064436f, 1, cos(1, aV), kOne},  // -0.064436 v cos V
    {kA, 0.002075f, 2, cos(1, aV), kOne},  // +0.002075 v² cos V
    {kA, -0.000275f, 1, sin(2, aV), kOne},  // -0.000275 v sin 2V
    {kA, 0.000489f, 2, sin(2, aV), kOne},  // +0.000489 v² sin 2V
    {kA, -0.003083f, 0, sin(2, aV), kOne},  // -0.003083 sin 2V
    {kA, 0.002472f, 0, sin(1, aW), kOne},  // +0.002472 sin W
    {kA, 0.013619f, 0, sin(1, aZeta), kOne},  // +0.013619 sin ζ
    {kA, 0.018472f, 0, sin(2, aZeta), kOne},  // +0.018472 sin 2ζ
    {kA, 0.006717f, 0, sin(3, aZeta), kOne},  // +0.006717 sin 3ζ
    {kA, 0.002775f, 0, sin(4, aZeta), kOne},  // +0.002775 sin 4ζ
    {kA, 0.006417f, 0, sin(1, aQ), sin(2, aZeta)},  // +0.006417 sin Q sin 2ζ
    {kA, 0.007275f, 0, sin(1, aQ), sin(1, aZeta)},  // +0.007275 sin Q sin ζ
    {kA, -0.001253f, 1, sin(1, aQ), sin(1, aZeta)},  // -0.001253 v sin Q sin ζ
    {kA, 0.002439f, 0, sin(1, aQ), sin(3, aZeta)},  // +0.002439 sin Q sin 3ζ
    {kA, -0.001208f, 1, cos(1, aQ), sin(1, aZeta)},  // -0.001208 v cos Q sin ζ
    {kA, -0.035681f, 0, cos(1, aQ), sin(1, aZeta)},  // -0.035681 cos Q sin ζ
    {kA, -0.003767f, 0, sin(1, aQ), cos(2, aZeta)},  // -0.003767 sin Q cos 2ζ
    {kA, -0.001125f, 1, sin(1, aQ), cos(1, aZeta)},  // -0.001125 v sin Q cos ζ
    {kA, -0.033839f, 0, sin(1, aQ), cos(1, aZeta)},  // -0.033839 sin Q cos ζ
    {kA, -0.004261f, 0, cos(1, aQ), sin(2, aZeta)},  // -0.004261 cos Q sin 2ζ
    {kA, 0.001161f, 1, cos(1, aQ), cos(1, aZeta)},  // +0.001161 v cos Q cos ζ
    {kA, -0.006333f, 0, cos(1, aQ), cos(1, aZeta)},  // -0.006333 cos Q cos ζ
    {kA, 0.002178f, 0, cos(1, aQ), kOne},  // +0.002178 cos Q
    {kA, -0.006675f, 0, cos(1, aQ), cos(2, aZeta)},  // -0.006675 cos Q cos 2ζ
    {kA, -0.002664f, 0, cos(1, aQ), cos(3, aZeta)},  // -0.002664 cos Q cos 3ζ
    {kA, -0.002572f, 0, sin(2, aQ), sin(1, aZeta)},  // -0.002572 sin 2Q sin ζ
    {kA, -0.003567f, 0, sin(2, aQ), sin(2, aZeta)},  // -0.003567 sin 2Q sin 2ζ
    {kA, 0.002094f, 0, cos(2, aQ), cos(1, aZeta)},  // +0.002094 cos 2Q cos ζ
    {kA, 0.003342f, 0, cos(2, aQ), cos(2, aZeta)},  // +0.003342 cos 2Q cos 2ζ
    {kB, 0.007192f, 0, sin(1, aV), kOne},  // +0.007192 sin V
    {kB, -0.003147f, 1, sin(1, aV), kOne},  // -0.003147 v sin V
    {kB, -0.004344f, 0, sin(1, aQ), kOne},  // -0.004344 sin Q
    {kB, 0.000197f, 2, cos(1, aV), kOne},  // +0.000197 v² cos V
    {kB, -0.000675f, 1, cos(1, aV), kOne},  // -0.000675 v cos V
    {kB, -0.020428f, 0, cos(1, aV), kOne},  // -0.020428 cos V
    {kB, 0.034036f, 0, sin(1, aQ), cos(1, aZeta)},  // +0.034036 sin Q cos ζ
    {kB, 0.000672f, 1, sin(1, aQ), sin(1, aZeta)},  // +0.000672 v sin Q sin ζ
    {kB, 0.007269f, 0, sin(1, aQ), sin(1, aZeta)},  // +0.007269 sin Q sin ζ
    {kB, 0.005614f, 0, sin(1, aQ), cos(2, aZeta)},  // +0.005614 sin Q cos 2ζ
    {kB, 0.002964f, 0, sin(1, aQ), cos(3, aZeta)},  // +0.002964 sin Q cos 3ζ
    {kB, 0.037761f, 0, cos(1, aQ), sin(1, aZeta)},  // +0.037761 cos Q sin ζ
    {kB, 0.006158f, 0, cos(1, aQ), sin(2, aZeta)},  // +0.006158 cos Q sin 2ζ
    {kB, -0.006603f, 0, cos(1, aQ), cos(1, aZeta)},  // -0.006603 cos Q cos ζ
    {kB, -0.005356f, 0, sin(2, aQ), sin(1, aZeta)},  // -0.005356 sin 2Q sin ζ
    {kB, 0.002722f, 0, sin(2, aQ), sin(2, aZeta)},  // +0.002722 sin 2Q sin 2ζ
    {kB, 0.004483f, 0, sin(2, aQ), cos(1, aZeta)},  // +0.004483 sin 2Q cos ζ
    {kB, -0.002642f, 0, sin(2, aQ), cos(2, aZeta)},  // -0.002642 sin 2Q cos 2ζ
    {kB, 0.004403f, 0, cos(2, aQ), sin(1, aZeta)},  // +0.004403 cos 2Q sin ζ
    {kB, -0.002536f, 0, cos(2, aQ), sin(2, aZeta)},  // -0.002536 cos 2Q sin 2ζ
    {kB, 0.005547f, 0, cos(2, aQ), cos(1, aZeta)},  // +0.005547 cos 2Q cos ζ
    {kB, -0.002689f, 0, cos(2, aQ), cos(2, aZeta)},  // -0.002689 cos 2Q cos 2ζ
    {kC, 130.0f, 1, sin(1, aV), kOne},  // +130 v sin V
    {kC, -43.0f, 2, sin(1, aV), kOne},  // -43 v² sin V
    {kC, 3606.0f, 0, sin(1, aV), kOne},  // +3606 sin V
    {kC, 1289.0f, 0, cos(1, aV), kOne},  // +1289 cos V
    {kC, -580.0f, 1, cos(1, aV), kOne},  // -580 v cos V
    {kC, -6764.0f, 0, sin(1, aQ), sin(1, aZeta)},  // -6764 sin Q sin ζ
    {kC, -1110.0f, 0, sin(1, aQ), sin(2, aZeta)},  // -1110 sin Q sin 2ζ
    {kC, -224.0f, 0, sin(1, aQ), sin(3, aZeta)},  // -224 sin Q sin 3ζ
    {kC, -204.0f, 0, sin(1, aQ), kOne},  // -204 sin Q
    {kC, 116.0f, 1, sin(1, aQ), cos(1, aZeta)},  // +116 v sin Q cos ζ
    {kC, 1284.0f, 0, sin(1, aQ), cos(1, aZeta)},  // +1284 sin Q cos ζ
    {kC, 188.0f, 0, sin(1, aQ), cos(2, aZeta)},  // +188 sin Q cos 2ζ
    {kC, 130.0f, 1, cos(1, aQ), sin(1, aZeta)},  // +130 v cos Q sin ζ
    {kC, 1460.0f, 0, cos(1, aQ), sin(1, aZeta)},  // +1460 cos Q sin ζ
    {kC, 224.0f, 0, cos(1, aQ), sin(2, aZeta)},  // +224 cos Q sin 2ζ
    {kC, -817.0f, 0, cos(1, aQ), kOne},  // -817 cos Q
    {kC, 6074.0f, 0, cos(1, aQ), cos(1, aZeta)},  // +6074 cos Q cos ζ
    {kC, 992.0f, 0, cos(1, aQ), cos(2, aZeta)},  // +992 cos Q cos 2ζ
    {kC, 508.0f, 0, cos(1, aQ), cos(3, aZeta)},  // +508 cos Q cos 3ζ
    {kC, 230.0f, 0, cos(1, aQ), cos(4, aZeta)},  // +230 cos Q cos 4ζ
    {kC, 108.0f, 0, cos(1, aQ), cos(5, aZeta)},  // +108 cos Q cos 5ζ
    {kC, -73.0f, 1, sin(2, aQ), sin(1, aZeta)},  // -73 v sin 2Q sin ζ
    {kC, -956.0f, 0, sin(2, aQ), sin(1, aZeta)},  // -956 sin 2Q sin ζ
    {kC, 448.0f, 0, sin(2, aQ), sin(2, aZeta)},  // +448 sin 2Q sin 2ζ
    {kC, 137.0f, 0, sin(2, aQ), sin(3, aZeta)},  // +137 sin 2Q sin 3ζ
    {kC, 108.0f, 1, sin(2, aQ), cos(1, aZeta)},  // +108 v sin 2Q cos ζ
    {kC, -997.0f, 0, sin(2, aQ), cos(1, aZeta)},  // -997 sin 2Q cos ζ
    {kC, 480.0f, 0, sin(2, aQ), cos(2, aZeta)},  // +480 sin 2Q cos 2ζ
    {kC, 148.0f, 0, sin(2, aQ), cos(3, aZeta)},  // +148 sin 2Q cos 3ζ
    {kC, 99.0f, 1, cos(2, aQ), sin(1, aZeta)},  // +99 v cos 2Q sin ζ
    {kC, -956.0f, 0, cos(2, aQ), sin(1, aZeta)},  // -956 cos 2Q sin ζ
    {kC, 490.0f, 0, cos(2, aQ), sin(2, aZeta)},  // +490 cos 2Q sin 2ζ
    {kC, 158.0f, 0, cos(2, aQ), sin(3, aZeta)},  // +158 cos 2Q sin 3ζ
    {kC, 179.0f, 0, cos(2, aQ), kOne},  // +179 cos 2Q
    {kC, 75.0f, 1, cos(2, aQ), cos(1, aZeta)},  // +75 v cos 2Q cos ζ
    {kC, 1024.0f, 0, cos(2, aQ), cos(1, aZeta)},  // +1024 cos 2Q cos ζ
    {kC, -437.0f, 0, cos(2, aQ), cos(2, aZeta)},  // -437 cos 2Q cos 2ζ
    {kC, -132.0f, 0, cos(2, aQ), cos(3, aZeta)},  // -132 cos 2Q cos 3ζ
    {kD, 205.0f, 0, cos(1, aZeta), kOne},  // +205 cos ζ
    {kD, -263.0f, 0, cos(1, aV), kOne},  // -263 cos V
    {kD, 693.0f, 0, cos(2, aZeta), kOne},  // +693 cos 2ζ
    {kD, 312.0f, 0, cos(3, aZeta), kOne},  // +312 cos 3ζ
    {kD, 147.0f, 0, cos(4, aZeta), kOne},  // +147 cos 4ζ
    {kD, 299.0f, 0, sin(1, aQ), sin(1, aZeta)},  // +299 sin Q sin ζ
    {kD, 181.0f, 0, sin(1, aQ), cos(2, aZeta)},  // +181 sin Q cos 2ζ
    {kD, 204.0f, 0, cos(1, aQ), sin(2, aZeta)},  // +204 cos Q sin 2ζ
    {kD, 111.0f, 0, cos(1, aQ), sin(3, aZeta)},  // +111 cos Q sin 3ζ
    {kD, -337.0f, 0, cos(1, aQ), cos(1, aZeta)},  // -337 cos Q cos ζ
    {kD, -111.0f, 0, cos(1, aQ), cos(2, aZeta)},  // -111 cos Q cos 2ζ
}};

inline constexpr std::array<PerturbationTerm, 169> kSaturnTerms{{
    {kA, 0.007581f, 0, sin(2, aV), kOne},  // +0.007581 sin 2V
    {kA, -0.007986f, 0, sin(1, aW), kOne},  // -0.007986 sin W
    {kA, -0.148811f, 0, sin(1, aZeta), kOne},  // -0.148811 sin ζ
    {kA, -0.040786f, 0, sin(2, aZeta), kOne},  // -0.040786 sin 2ζ
    {kA, -0.814181f, 0, sin(1, aV), kOne},  // -0.814181 sin V
    {kA, 0.01815f, 1, sin(1, aV), kOne},  // +0.01815 v sin V
    {kA, -0.016714f, 2, sin(1, aV), kOne},  // -0.016714 v² sin V
    {kA, -0.010497f, 0, cos(1, aV), kOne},  // -0.010497 cos V
    {kA, 0.160906f, 1, cos(1, aV), kOne},  // +0.160906 v cos V
    {kA, -0.0041f, 2, cos(1, aV), kOne},  // -0.0041 v² cos V
    {kA, -0.015208f, 0, sin(3, aZeta), kOne},  // -0.015208 sin 3ζ
    {kA, -0.006339f, 0, sin(4, aZeta), kOne},  // -0.006339 sin 4ζ
    {kA, -0.006244f, 0, sin(1, aQ), kOne},  // -0.006244 sin Q
    {kA, -0.0165f, 0, sin(1, aQ), sin(2, aZeta)},  // -0.0165 sin Q sin 2ζ
    {kA, 0.002728f, 1, sin(1, aQ), sin(1, aZeta)},  // +0.002728 v sin Q sin ζ
    {kA, 0.008931f, 0, sin(1, aQ), sin(1, aZeta)},  // +0.008931 sin Q sin ζ
    {kA, -0.005775f, 0, sin(1, aQ), sin(3, aZeta)},  // -0.005775 sin Q sin 3ζ
    {kA, 0.003206f, 1, sin(1, aQ), cos(1, aZeta)},  // +0.003206 v sin Q cos ζ
    {kA, 0.081344f, 0, sin(1, aQ), cos(1, aZeta)},  // +0.081344 sin Q cos ζ
    {kA, 0.015019f, 0, sin(1, aQ), cos(2, aZeta)},  // +0.015019 sin Q cos 2ζ
    {kA, 0.002494f, 1, cos(1, aQ), sin(1, aZeta)},  // +0.002494 v cos Q sin ζ
    {kA, 0.085581f, 0, cos(1, aQ), sin(1, aZeta)},  // +0.085581 cos Q sin ζ
    {kA, 0.014394f, 0, cos(1, aQ), cos(2, aZeta)},  // +0.014394 cos Q cos 2ζ
    {kA, 0.025328f, 0, cos(1, aQ), cos(1, aZeta)},  // +0.025328 cos Q cos ζ
    {kA, -0.003117f, 1, cos(1, aQ), cos(1, aZeta)},  // -0.003117 v cos Q cos ζ
    {kA, 0.006319f, 0, cos(1, aQ), cos(3, aZeta)},  // +0.006319 cos Q cos 3ζ
    {kA, 0.006369f, 0, sin(2, aQ), sin(1, aZeta)},  // +0.006369 sin 2Q sin ζ
    {kA, 0.009156f, 0, sin(2, aQ), sin(2, aZeta)},  // +0.009156 sin 2Q sin 2ζ
    {kA, 0.007525f, 0, sin(2, aQ), sin(3, aPsi)},  // +0.007525 sin 2Q sin 3ψ
    {kA, -0.005236f, 0, cos(2, aQ), cos(1, aZeta)},  // -0.005236 cos 2Q cos ζ
    {kA, -0.007736f, 0, cos(2, aQ), cos(2, aZeta)},  // -0.007736 cos 2Q cos 2ζ
    {kA, -0.007528f, 0, cos(2, aQ), cos(3, aPsi)},  // -0.007528 cos 2Q cos 3ψ
    {kB, 0.007186f, 1, sin(1, aV), kOne},  // +0.007186 v sin V
    {kB, -0.001533f, 2, sin(1, aV), kOne},  // -0.001533 v² sin V
    {kB, 0.077108f, 0, sin(1, aV), kOne},  // +0.077108 sin V
    {kB, -0.007075f, 0, sin(1, aZeta), kOne},  // -0.007075 sin ζ
    {kB, 0.045803f, 0, cos(1, aV), kOne},  // +0.045803 cos V
    {kB, -0.000536f, 2, cos(1, aV), kOne},  // -0.000536 v² cos V
    {kB, -0.014766f, 1, cos(1, aV), kOne},  // -0.014766 v cos V
    {kB, -0.072586f, 0, cos(1, aQ), kOne},  // -0.072586 cos Q
    {kB, -0.075825f, 0, sin(1, aQ), sin(1, aZeta)},  // -0.075825 sin Q sin ζ
    {kB, -0.024839f, 0, sin(1, aQ), sin(2, aZeta)},  // -0.024839 sin Q sin 2ζ
    {kB, -0.008631f, 0, sin(1, aQ), sin(3, aZeta)},  // -0.008631 sin Q sin 3ζ
    {kB, -0.150383f, 0, cos(1, aQ), cos(1, aZeta)},  // -0.150383 cos Q cos ζ
    {kB, 0.026897f, 0, cos(1, aQ), cos(2, aZeta)},  // +0.026897 cos Q cos 2ζ
    {kB, 0.010053f, 0, cos(1, aQ), cos(3, aZeta)},  // +0.010053 cos Q cos 3ζ
    {kB, -0.001719f, 1, sin(2, aQ), sin(1, aZeta)},  // -0.001719 v sin 2Q sin ζ
    {kB, -0.013597f, 0, sin(2, aQ), sin(1, aZeta)},  // -0.013597 sin 2Q sin ζ
    {kB, 0.011981f, 0, cos(2, aQ), sin(2, aZeta)},  // +0.011981 cos 2Q sin 2ζ
    {kB, -0.007742f, 0, sin(2, aQ), cos(1, aZeta)},  // -0.007742 sin 2Q cos ζ
    {kB, 0.001517f, 1, sin(2, aQ), cos(1, aZeta)},  // +0.001517 v sin 2Q cos ζ
    {kB, 0.013586f, 0, cos(2, aQ), cos(2, aZeta)},  // +0.013586 cos 2Q cos 2ζ
    {kB, -0.001375f, 1, cos(2, aQ), cos(2, aZeta)},  // -0.001375 v cos 2Q cos 2ζ
    {kB, -0.013667f, 0, cos(2, aQ), sin(1, aZeta)},  // -0.013667 cos 2Q sin ζ
    {kB, 0.001239f, 1, cos(2, aQ), sin(1, aZeta)},  // +0.001239 v cos 2Q sin ζ
    {kB, 0.001136f, 1, cos(2, aQ), cos(1, aZeta)},  // +0.001136 v cos 2Q cos ζ
    {kB, 0.014861f, 0, cos(2, aQ), cos(1, aZeta)},  // +0.014861 cos 2Q cos ζ
    {kB, -0.001628f, 1, cos(2, aQ), cos(2, aZeta)},  // -0.001628 v cos 2Q cos 2ζ
    {kB, -0.013064f, 0, cos(2, aQ), cos(2, aZeta)},  // -0.013064 cos 2Q cos 2ζ
    {kC, 91.0f, 2, sin(1, aV), kOne},  // +91 v² sin V
    {kC, 2548.0f, 1, sin(1, aV), kOne},  // +2548 v sin V
    {kC, -7927.0f, 0, sin(1, aV), kOne},  // -7927 sin V
    {kC, 1226.0f, 1, cos(1, aV), kOne},  // +1226 v cos V
    {kC, -253.0f, 2, cos(1, aV), kOne},  // -253 v² cos V
    {kC, 13381.0f, 0, cos(1, aV), kOne},  // +13381 cos V
    {kC, 248.0f, 0, sin(2, aV), kOne},  // +248 sin 2V
    {kC, -121.0f, 1, sin(2, aV), kOne},  // -121 v sin 2V
    {kC, -91.0f, 1, cos(2, aV), kOne},  // -91 v cos 2V
    {kC, -305.0f, 0, cos(2, aV), kOne},  // -305 cos 2V
    {kC, 412.0f, 0, sin(2, aZeta), kOne},  // +412 sin 2ζ
    {kC, 12415.0f, 0, sin(1, aQ), kOne},  // +12415 sin Q
    {kC, 390.0f, 0, sin(1, aQ), sin(1, aZeta)},  // +390 sin Q sin ζ
    {kC, -617.0f, 1, sin(1, aQ), sin(1, aZeta)},  // -617 v sin Q sin ζ
    {kC, 165.0f, 0, sin(1, aQ), sin(2, aZeta)},  // +165 sin Q sin 2ζ
    {kC, -204.0f, 1, sin(1, aQ), sin(2, aZeta)},  // -204 v sin Q sin 2ζ
    {kC, 26599.0f, 0, sin(1, aQ), cos(1, aZeta)},  // +26599 sin Q cos ζ
    {kC, -4687.0f, 0, sin(1, aQ), cos(2, aZeta)},  // -4687 sin Q cos 2ζ
    {kC, -1870.0f, 0, sin(1, aQ), cos(3, aZeta)},  // -1870 sin Q cos 3ζ
    {kC, -821.0f, 0, sin(1, aQ), cos(4, aZeta)},  // -821 sin Q cos 4ζ
    {kC, -377.0f, 0, sin(1, aQ), cos(5, aZeta)},  // -377 sin Q cos 5ζ
    {kC, 497.0f, 0, sin(1, aQ), cos(2, aPsi)},  // +497 sin Q cos 2ψ
    {kC, 163.0f, 0, cos(1, aQ), kOne},  // +163 cos Q
    {kC, -611.0f, 1, cos(1, aQ), kOne},  // -611 v cos Q
    {kC, -12696.0f, 0, cos(1, aQ), sin(1, aZeta)},  // -12696 cos Q sin ζ
    {kC, -4200.0f, 0, cos(1, aQ), sin(2, aZeta)},  // -4200 cos Q sin 2ζ
    {kC, -1503.0f, 0, cos(1, aQ), sin(3, aZeta)},  // -1503 cos Q sin 3ζ
    {kC, -619.0f, 0, cos(1, aQ), sin(4, aZeta)},  // -619 cos Q sin 4ζ
    {kC, -268.0f, 0, cos(1, aQ), sin(5, aZeta)},  // -268 cos Q sin 5ζ
    {kC, -1306.0f, 1, cos(1, aQ), cos(1, aZeta)},  // -1306 v cos Q cos ζ
    {kC, -282.0f, 0, cos(1, aQ), cos(1, aZeta)},  // -282 cos Q cos ζ
    {kC, 230.0f, 1, cos(1, aQ), cos(2, aZeta)},  // +230 v cos Q cos 2ζ
    {kC, -86.0f, 0, cos(1, aQ), cos(2, aZeta)},  // -86 cos Q cos 2ζ
    {kC, 461.0f, 0, cos(1, aQ), sin(2, aPsi)},  // +461 cos Q sin 2ψ
    {kC, -350.0f, 0, sin(2, aQ), kOne},  // -350 sin 2Q
    {kC, 2211.0f, 0, sin(2, aQ), sin(1, aZeta)},  // +2211 sin 2Q sin ζ
    {kC, -286.0f, 1, sin(2, aQ), sin(1, aZeta)},  // -286 v sin 2Q sin ζ
    {kC, -2208.0f, 0, sin(2, aQ), sin(2, aZeta)},  // -2208 sin 2Q sin 2ζ
    {kC, -568.0f, 0, sin(2, aQ), sin(3, aZeta)},  // -568 sin 2Q sin 3ζ
    {kC, -346.0f, 0, sin(2, aQ), sin(4, aZeta)},  // -346 sin 2Q sin 4ζ
    {kC, -222.0f, 1, sin(2, aQ), cos(1, aZeta)},  // -222 v sin 2Q cos ζ
    {kC, -2780.0f, 0, sin(2, aQ), cos(1, aZeta)},  // -2780 sin 2Q cos ζ
    {kC, 263.0f, 1, sin(2, aQ), cos(2, aZeta)},  // +263 v sin 2Q cos 2ζ
    {kC, 2022.0f, 0, sin(2, aQ), cos(2, aZeta)},  // +2022 sin 2Q cos 2ζ
    {kC, 248.0f, 0, sin(2, aQ), cos(3, aZeta)},  // +248 sin 2Q cos 3ζ
    {kC, 242.0f, 0, sin(2, aQ), sin(3, aPsi)},  // +242 sin 2Q sin 3ψ
    {kC, 467.0f, 0, sin(2, aQ), cos(3, aPsi)},  // +467 sin 2Q cos 3ψ
    {kC, -490.0f, 0, cos(2, aQ), kOne},  // -490 cos 2Q
    {kC, -279.0f, 1, cos(2, aQ), sin(1, aZeta)},  // -279 v cos 2Q sin ζ
    {kC, -2842.0f, 0, cos(2, aQ), sin(1, aZeta)},  // -2842 cos 2Q sin ζ
    {kC, 226.0f, 1, cos(2, aQ), sin(2, aZeta)},  // +226 v cos 2Q sin 2ζ
    {kC, 128.0f, 0, cos(2, aQ), sin(2, aZeta)},  // +128 cos 2Q sin 2ζ
    {kC, 224.0f, 0, cos(2, aQ), sin(3, aZeta)},  // +224 cos 2Q sin 3ζ
    {kC, 282.0f, 1, cos(2, aQ), cos(1, aZeta)},  // +282 v cos 2Q cos ζ
    {kC, -1594.0f, 0, cos(2, aQ), cos(1, aZeta)},  // -1594 cos 2Q cos ζ
    {kC, 2162.0f, 0, cos(2, aQ), cos(2, aZeta)},  // +2162 cos 2Q cos 2ζ
    {kC, -207.0f, 1, cos(2, aQ), cos(2, aZeta)},  // -207 v cos 2Q cos 2ζ
    {kC, 561.0f, 0, cos(2, aQ), cos(3, aZeta)},  // +561 cos 2Q cos 3ζ
    {kC, 343.0f, 0, cos(2, aQ), cos(4, aZeta)},  // +343 cos 2Q cos 4ζ
    {kC, 469.0f, 0, cos(2, aQ), sin(3, aPsi)},  // +469 cos 2Q sin 3ψ
    {kC, -242.0f, 0, cos(2, aQ), cos(3, aPsi)},  // -242 cos 2Q cos 3ψ
    {kC, -205.0f, 0, sin(1, aZeta), sin(3, aQ)},  // -205 sin ζ sin 3Q
    {kC, 262.0f, 0, sin(3, aZeta), sin(3, aQ)},  // +262 sin 3ζ sin 3Q
    {kC, 208.0f, 0, cos(1, aZeta), cos(3, aQ)},  // +208 cos ζ cos 3Q
    {kC, -271.0f, 0, cos(3, aZeta), cos(3, aQ)},  // -271 cos 3ζ cos 3Q
    {kC, -382.0f, 0, cos(3, aZeta), sin(4, aQ)},  // -382 cos 3ζ sin 4Q
    {kC, -376.0f, 0, sin(3, aZeta), cos(4, aQ)},  // -376 sin 3ζ cos 4Q
    {kD, 572.0f, 0, sin(1, aV), kOne},  // +572 sin V
    {kD, -1590.0f, 0, cos(1, aQ), sin(2, aZeta)},  // -1590 cos Q sin 2ζ
    {kD, 2933.0f, 0, cos(1, aV), kOne},  // +2933 cos V
    {kD, -647.0f, 0, cos(1, aQ), sin(3, aZeta)},  // -647 cos Q sin 3ζ
    {kD, 33629.0f, 0, cos(1, aZeta), kOne},  // +33629 cos ζ
    {kD, -344.0f, 0, cos(1, aQ), sin(4, aZeta)},  // -344 cos Q sin 4ζ
    {kD, -3081.0f, 0, cos(2, aZeta), kOne},  // -3081 cos 2ζ
    {kD, 2885.0f, 0, cos(1, aQ), cos(1, aZeta)},  // +2885 cos Q cos ζ
    {kD, -1423.0f, 0, cos(3, aZeta), kOne},  // -1423 cos 3ζ
    {kD, 102.0f, 1, cos(1, aQ), cos(2, aZeta)},  // +102 v cos Q cos 2ζ
    {kD, 2172.0f, 0, cos(1, aQ), cos(2, aZeta)},  // +2172 cos Q cos 2ζ
    {kD, -671.0f, 0, cos(4, aZeta), kOne},  // -671 cos 4ζ
    {kD, 296.0f, 0, cos(1, aQ), cos(3, aZeta)},  // +296 cos Q cos 3ζ
    {kD, -320.0f, 0, cos(5, aZeta), kOne},  // -320 cos 5ζ
    {kD, -267.0f, 0, sin(2, aQ), sin(2, aZeta)},  // -267 sin 2Q sin 2ζ
    {kD, 1098.0f, 0, sin(1, aQ), kOne},  // +1098 sin Q
    {kD, -778.0f, 0, sin(2, aQ), cos(1, aZeta)},  // -778 sin 2Q cos ζ
    {kD, -2812.0f, 0, sin(1, aQ), sin(1, aZeta)},  // -2812 sin Q sin ζ
    {kD, 495.0f, 0, sin(2, aQ), cos(2, aZeta)},  // +495 sin 2Q cos 2ζ
    {kD, 688.0f, 0, sin(1, aQ), sin(2, aZeta)},  // +688 sin Q sin 2ζ
    {kD, 250.0f, 0, sin(2, aQ), cos(3, aZeta)},  // +250 sin 2Q cos 3ζ
    {kD, -393.0f, 0, sin(1, aQ), sin(3, aZeta)},  // -393 sin Q sin 3ζ
    {kD, -856.0f, 0, cos(2, aQ), sin(1, aZeta)},  // -856 cos 2Q sin ζ
    {kD, -228.0f, 0, sin(1, aQ), sin(4, aZeta)},  // -228 sin Q sin 4ζ
    {kD, 441.0f, 0, cos(2, aQ), sin(2, aZeta)},  // +441 cos 2Q sin 2ζ
    {kD, 2138.0f, 0, sin(1, aQ), cos(1, aZeta)},  // +2138 sin Q cos ζ
    {kD, 296.0f, 0, cos(2, aQ), cos(2, aZeta)},  // +296 cos 2Q cos 2ζ
    {kD, -999.0f, 0, sin(1, aQ), cos(2, aZeta)},  // -999 sin Q cos 2ζ
    {kD, 211.0f, 0, cos(2, aQ), cos(3, aZeta)},  // +211 cos 2Q cos 3ζ
    {kD, -642.0f, 0, sin(1, aQ), cos(3, aZeta)},  // -642 sin Q cos 3ζ
    {kD, -427.0f, 0, sin(1, aZeta), sin(3, aQ)},  // -427 sin ζ sin 3Q
    {kD, -325.0f, 0, sin(1, aQ), cos(4, aZeta)},  // -325 sin Q cos 4ζ
    {kD, 398.0f, 0, sin(3, aZeta), sin(3, aQ)},  // +398 sin 3ζ sin 3Q
    {kD, -890.0f, 0, cos(1, aQ), kOne},  // -890 cos Q
    {kD, 344.0f, 0, cos(1, aZeta), cos(3, aQ)},  // +344 cos ζ cos 3Q
    {kD, 2206.0f, 0, cos(1, aQ), sin(1, aZeta)},  // +2206 cos Q sin ζ
    {kD, -427.0f, 0, cos(3, aZeta), cos(3, aQ)},  // -427 cos 3ζ cos 3Q
    {kLat, 0.000747f, 0, sin(1, aQ), cos(1, aZeta)},  // +0.000747 sin Q cos ζ
    {kLat, 0.001069f, 0, cos(1, aQ), cos(1, aZeta)},  // +0.001069 cos Q cos ζ
    {kLat, 0.002108f, 0, sin(2, aQ), sin(2, aZeta)},  // +0.002108 sin 2Q sin 2ζ
    {kLat, 0.001261f, 0, sin(2, aQ), cos(2, aZeta)},  // +0.001261 sin 2Q cos 2ζ
    {kLat, 0.001236f, 0, cos(2, aQ), sin(2, aZeta)},  // +0.001236 cos 2Q sin 2ζ
    {kLat, -0.002075f, 0, cos(2, aQ), cos(2, aZeta)},  // -0.002075 cos 2Q cos 2ζ
}};

inline constexpr std::array<PerturbationTerm, 52> kUranusTerms{{
    {kA, 0.864319f, 0, sin(1, aH), kOne},  // +0.864319 sin H
    {kA, -0.001583f, 1, sin(1, aH), kOne},  // -0.001583 v sin H
    {kA, 0.082222f, 0, cos(1, aH), kOne},  // +0.082222 cos H
    {kA, -0.006833f, 1, cos(1, aH), kOne},  // -0.006833 v cos H
    {kA, 0.036017f, 0, sin(2, aH), kOne},  // +0.036017 sin 2H
    {kA, -0.003019f, 0, cos(2, aH), kOne},  // -0.003019 cos 2H
    {kA, 0.008122f, 0, sin(1, aW), kOne},  // +0.008122 sin(W)
    {kB, 0.120303f, 0, sin(1, aH), kOne},  // +0.120303 sin H
    {kB, 0.006197f, 0, sin(2, aH), kOne},  // +0.006197 sin 2H
    {kB, 0.019472f, 0, cos(1, aH), kOne},  // +0.019472 cos H
    {kB, -0.000947f, 1, cos(1, aH), kOne},  // -0.000947 v cos H
    {kC, 163.0f, 1, sin(1, aH), kOne},  // +163 v sin H
    {kC, -3349.0f, 0, sin(1, aH), kOne},  // -3349 sin H
    {kC, 20981.0f, 0, cos(1, aH), kOne},  // +20981 cos H
    {kC, 1311.0f, 0, cos(2, aH), kOne},  // +1311 cos 2H
    {kDa, -0.003825f, 0, cos(1, aH), kOne},  // -0.003825 cos H
    {kLon, 0.010122f, 0, sin(1, aEta, 1, aS), kOne},  // +0.010122 sin(η + S)
    {kLon, -0.000988f, 1, sin(1, aEta, 1, aS), kOne},  // -0.000988 v sin(η + S)
    {kLon, 0.002031f, 1, cos(1, aEta, 1, aS), kOne},  // +0.002031 v cos(η + S)
    {kLon, -0.00191f, 2, cos(1, aEta, 1, aS), kOne},  // -0.00191 v² cos(η + S)
    {kLon, -0.038581f, 0, cos(1, aEta, 1, aS), kOne},  // -0.038581 cos(η + S)
    {kLon, 0.034964f, 0, cos(1, aEta, 2, aS), kOne},  // +0.034964 cos(η + 2S)
    {kLon, -0.001038f, 1, cos(1, aEta, 2, aS), kOne},  // -0.001038 v cos(η + 2S)
    {kLon, 0.000868f, 2, cos(1, aEta, 2, aS), kOne},  // +0.000868 v² cos(η + 2S)
    {kLon, 0.005594f, 0, sin(3, aTheta, 1, aS), kOne},  // +0.005594 sin(3θ + S)
    {kLon, -0.014808f, 0, sin(1, aZeta1), kOne},  // -0.014808 sin(ζ′)
    {kLon, -0.005794f, 0, sin(1, aEta), kOne},  // -0.005794 sin(η)
    {kLon, 0.002347f, 0, cos(1, aEta), kOne},  // +0.002347 cos(η)
    {kLon, 0.009872f, 0, sin(1, aTheta), kOne},  // +0.009872 sin(θ)
    {kLon, 0.008803f, 0, sin(2, aTheta), kOne},  // +0.008803 sin(2θ)
    {kLon, -0.004308f, 0, sin(3, aTheta), kOne},  // -0.004308 sin(3θ)
    {kLat, 0.000458f, 0, sin(1, aEta), sin(1, aS)},  // +0.000458 sin η sin S
    {kLat, -0.000642f, 0, cos(1, aEta), sin(1, aS)},  // -0.000642 cos η sin S
    {kLat, -0.000517f, 0, sin(1, aS), cos(4, aTheta)},  // -0.000517 sin S cos(4θ)
    {kLat, -0.000347f, 0, sin(1, aEta), cos(1, aS)},  // -0.000347 sin η cos S
    {kLat, -0.000853f, 0, cos(1, aEta), cos(1, aS)},  // -0.000853 cos η cos S
    {kLat, -0.000517f, 0, cos(1, aS), sin(4, aEta)},  // -0.000517 cos S sin(4η)
    {kLat, 0.000403f, 0, sin(2, aS), cos(2, aTheta)},  // +0.000403 sin 2S cos(2θ)
    {kLat, 0.000403f, 0, cos(2, aS), sin(2, aTheta)},  // +0.000403 cos 2S sin(2θ)
    {kRad, 4985.0f, 0, cos(1, aZeta1), kOne},  // +4985 cos(ζ′)
    {kRad, -1230.0f, 0, cos(1, aS), kOne},  // -1230 cos S
    {kRad, -25948.0f, 0, kOne, kOne},  // -25948
    {kRad, 3354.0f, 0, cos(1, aEta), kOne},  // +3354 cos(η)
    {kRad, 904.0f, 0, cos(2, aTheta), kOne},  // +904 cos(2θ)
    {kRad, 894.0f, 0, cos(1, aTheta), kOne},  // +894 cos θ
    {kRad, -894.0f, 0, cos(3, aTheta), kOne},  // -894 cos 3θ
    {kRad, 5795.0f, 0, sin(1, aEta), cos(1, aS)},  // +5795 sin η cos S
    {kRad, -1165.0f, 0, sin(1, aEta), sin(1, aS)},  // -1165 sin η sin S
    {kRad, 1388.0f, 0, sin(1, aEta), cos(2, aS)},  // +1388 sin η cos 2S
    {kRad, 1351.0f, 0, cos(1, aS), cos(1, aEta)},  // +1351 cos S cos(η)
    {kRad, 5702.0f, 0, sin(1, aS), cos(1, aEta)},  // +5702 sin S cos(η)
    {kRad, 1388.0f, 0, sin(2, aS), cos(1, aEta)},  // +1388 sin 2S cos(η)
}};

inline constexpr std::array<PerturbationTerm, 28> kNeptuneTerms{{
    {kA, 0.001089f, 1, sin(1, aH), kOne},  // +0.001089 v sin H
    {kA, -0.589833f, 0, sin(1, aH), kOne},  // -0.589833 sin H
    {kA, 0.004658f, 1, cos(1, aH), kOne},  // +0.004658 v cos H
    {kA, -0.056094f, 0, cos(1, aH), kOne},  // -0.056094 cos H
    {kA, -0.024286f, 0, sin(2, aH), kOne},  // -0.024286 sin 2H
    {kB, 0.024039f, 0, sin(1, aH), kOne},  // +0.024039 sin H
    {kB, -0.025303f, 0, cos(1, aH), kOne},  // -0.025303 cos H
    {kB, 0.006206f, 0, sin(2, aH), kOne},  // +0.006206 sin 2H
    {kB, -0.005992f, 0, cos(2, aH), kOne},  // -0.005992 cos 2H
    {kC, 4389.0f, 0, sin(1, aH), kOne},  // +4389 sin H
    {kC, 1129.0f, 0, sin(2, aH), kOne},  // +1129 sin 2H
    {kC, 4262.0f, 0, cos(1, aH), kOne},  // +4262 cos H
    {kC, 1089.0f, 0, cos(2, aH), kOne},  // +1089 cos 2H
    {kD, 8189.0f, 0, cos(1, aH), kOne},  // +8189 cos H
    {kD, -817.0f, 0, sin(1, aH), kOne},  // -817 sin H
    {kD, 781.0f, 0, cos(2, aH), kOne},  // +781 cos 2H
    {kLon, -0.009556f, 0, sin(1, aZeta), kOne},  // -0.009556 sin(ζ)
    {kLon, -0.005178f, 0, sin(1, aEta), kOne},  // -0.005178 sin(η)
    {kLon, 0.002572f, 0, sin(2, aTheta), kOne},  // +0.002572 sin 2θ
    {kLon, -0.002972f, 0, cos(2, aTheta), sin(1, aG)},  // -0.002972 cos 2θ sin G
    {kLon, -0.002833f, 0, sin(2, aTheta), cos(1, aG)},  // -0.002833 sin 2θ cos G
    {kLat, 0.000336f, 0, cos(2, aTheta), sin(1, aG)},  // +0.000336 cos 2θ sin G
    {kLat, 0.000364f, 0, sin(2, aTheta), cos(1, aG)},  // +0.000364 sin 2θ cos G
    {kRad, 4992.0f, 0, cos(1, aZeta), kOne},  // +4992 cos(ζ)
    {kRad, -40596.0f, 0, kOne, kOne},  // -40596
    {kRad, 2744.0f, 0, cos(1, aEta), kOne},  // +2744 cos(η)
    {kRad, 2044.0f, 0, cos(1, aTheta), kOne},  // +2044 cos(θ)
    {kRad, 1051.0f, 0, cos(2, aTheta), kOne},  // +1051 cos 2θ
}};
