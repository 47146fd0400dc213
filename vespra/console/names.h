// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The fixed vocabularies of the program: the names of the Sun, Moon and planets, the
// planets' drawing colours, the deep-sky class names, the Greek letter names and the
// constellation abbreviations. The tables are constants; loadNameTables only fills the
// one shared instance from them.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace vespra {

// 24 names of 7 characters, blank-padded; letter k (1-24) starts at position 7k - 6.
inline constexpr std::string_view kGreekLetters =
    "Alpha  Beta   Gamma  Delta  EpsilonZeta   Eta    Theta  Iota   Kappa  Lambda Mu     "
    "Nu     Xi     OmicronPi     Rho    Sigma  Tau    UpsilonPhi    Chi    Psi    Omega  ";

// 88 abbreviations of 3 characters each followed by "."; entry h (1-88) starts at 4h - 3.
// The order is the catalog's constellation numbering.
inline constexpr std::string_view kConstellations =
    "And.Ant.Aps.Aqr.Aql.Ara.Ari.Aur.Boo.Cae.Cam.Cnc.CVn.CMa.CMi.Cap.Car.Cas.Cen.Cep.Cet.Cha."
    "Cir.Col.Com.CrA.CrB.Crv.Crt.Cru.Cyg.Del.Dor.Dra.Equ.Eri.For.Gem.Gru.Her.Hor.Hya.Hyi.Ind."
    "Lac.Leo.LMi.Lep.Lib.Lup.Lyn.Lyr.Men.Mic.Mon.Mus.Nor.Oct.Oph.Ori.Pav.Peg.Per.Phe.Pic.Psc."
    "PsA.Pup.Pyx.Ret.Sge.Sgr.Sco.Scl.Sct.Ser.Sex.Tau.Tel.Tri.TrA.Tuc.UMa.UMi.Vel.Vir.Vol.Vul.";

constexpr int kGreekLetterCount = 24;
constexpr int kConstellationCount = 88;
static_assert(kGreekLetters.size() == 7 * kGreekLetterCount);
static_assert(kConstellations.size() == 4 * kConstellationCount);

struct NameTables {
  std::array<std::string, 11> bodyNames;        // [1..10]: Mercury ... Pluto, Sun, Moon
  std::array<int16_t, 9> planetColours{};       // [1..8]
  std::array<std::string, 8> deepSkyClassNames; // [1..7], by deep-sky class
  std::string greekLetters;                     // kGreekLetters
  std::string constellations;                   // kConstellations
};

// Fills the shared tables; running it again gives the same tables.
void loadNameTables();
// The shared tables (already filled on first use, so a lookup never sees them empty).
const NameTables& nameTables();

// The 7-character column of letter k (1-24), blanks included; "" outside 1-24.
std::string_view greekLetterColumn(int k);
// The 3-letter abbreviation of constellation h (1-88), mixed case as stored; "" outside.
std::string_view constellationAbbreviation(int h);
// The number 1-88 of a 3-letter abbreviation, compared without regard to case; 0 if none.
int constellationNumber(std::string_view abbreviation);

}  // namespace vespra
