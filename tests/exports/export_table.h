// The library's complete export table: every export's name, ordinal, calling
// convention and widths, written out on its own so the module definition, the
// public header, the Visual Basic module and the built libraries can each be
// checked against it.
#pragma once

#include <string_view>

namespace export_table {

// Widths: first the result, then each argument in order.
//   h int16_t, l int32_t, d double, f float, s const char * (a code passed as text),
//   H int16_t *, L int32_t *, D double *, F float *, P double ** (a row table indexed 1..n).
struct Entry {
  std::string_view name;
  int ordinal;
  bool cdecl_convention;
  std::string_view widths;
};

inline constexpr Entry entries[] = {
    {"vbWRMLA", 1, false, "hDDhh"},
    {"vbWRMLN", 2, false, "hDDhh"},
    {"BondIY", 3, false, "ddddhhd"},
    {"vbVSSA", 4, false, "dDh"},
    {"vbWSSA", 5, false, "hDDh"},
    {"vbVRSSA", 6, false, "dDhh"},
    {"vbWRSSA", 7, false, "hDDhhh"},
    {"vbVMLA", 8, false, "dDhh"},
    {"vbWMLA", 9, false, "hDDhh"},
    {"vbVSSN", 10, false, "dDh"},
    {"vbWSSN", 11, false, "hDDh"},
    {"vbVRSSN", 12, false, "dDhhh"},
    {"vbWRSSN", 13, false, "hDDhhh"},
    {"vbWGSSN", 14, false, "hDDhhh"},
    {"vbCovar", 15, false, "hDDhh"},
    {"vbCorrel", 16, false, "hDDhh"},
    {"vbBond", 17, false, "hDDh"},
    {"vbVRMLA", 19, false, "dDhh"},
    {"CubSpline", 20, false, "hDDDDhhdd"},
    {"PolyReg", 21, false, "hhhhDDDD"},
    {"InvPolyReg", 22, false, "hhhhDDDD"},
    {"AnnPolyReg", 23, false, "hhhhDDDD"},
    {"BondPrice", 24, false, "dddhhdd"},
    {"BondMacDur", 25, false, "dddhhdd"},
    {"BondModDur", 26, false, "dddhhdd"},
    {"BondConvex", 27, false, "dddhhdd"},
    {"BondIRR", 28, false, "dD"},
    {"cash", 29, false, "dhhHdDDHDDDDDDh"},
    {"par2zero", 30, false, "hhhDDD"},
    {"LinInt", 31, false, "hDDDDhh"},
    {"BondMPower", 32, false, "dddhhddhd"},
    {"BondZero2Price", 33, false, "ddddhhdhDDl"},
    {"BondZero2Par", 34, false, "dddhhhDD"},
    {"GenOption", 35, false, "dlsssdddddddhD"},
    {"SwapValue", 36, false, "dlDDddd"},
    {"CapValue", 37, false, "dlDDdddd"},
    {"FloorValue", 38, false, "dlDDdddd"},
    {"jacobi", 39, true, "lPlDP"},
    {"BondPar2Z2", 40, false, "hhhhDDDD"},
    {"vbWRML1", 41, false, "hDDhh"},
    {"BondWholeTerm", 42, false, "dhll"},
    {"BondFraction", 43, false, "dhll"},
    {"BondExInt", 44, false, "hhll"},
    {"vbWGSSA", 45, false, "hDDhh"},
    {"BondCoupon2Zero", 46, false, "hhlLDDDhhhll"},
    {"BondAustTreasuryPrice", 47, false, "dllddhhhh"},
    {"BondAustTreasuryMacDuration", 48, false, "dllddhhhh"},
    {"BondAustTreasuryModDuration", 49, false, "dllddhhhh"},
    {"BondAustTreasuryConvexity", 50, false, "dllddhhhh"},
    {"BondAustTreasuryBPV", 51, false, "dllddhhhh"},
    {"BondBPV", 52, false, "dddhhdd"},
    {"TwoMA", 53, false, "hhhhDDdD"},
    {"BondZero2PriceLinearInt", 54, true, "dddhhdhDDl"},
    {"vbQRMLA", 55, false, "hDDhh"},
    {"vbQRMLN", 56, false, "hDDhh"},
    {"BondAustTreasuryIY", 57, false, "dllddhhhh"},
    {"WNearestA", 58, false, "hDDhh"},
    {"WNearestN", 59, false, "hDDhh"},
    {"Normal", 60, false, "hhddD"},
    {"RandNormal", 61, false, "dddl"},
    {"MonthEndTrading", 62, false, "hhhhDDdD"},
    {"FilterTrading", 63, false, "hhddDDdD"},
    {"VelmorasTwoMA", 64, false, "hhhhDDDDHdhD"},
    {"Vintrope", 65, false, "hhdDDD"},
    {"VintropeVariant", 66, false, "hhhdDDD"},
    {"CharRoots", 67, false, "hDlD"},
    {"WMVPSSA", 68, false, "hDDh"},
    {"WGrowthSSA", 69, false, "hDDh"},
    {"WMVPSSN", 70, false, "hDDh"},
    {"WGrowthSSN", 71, false, "hDDh"},
    {"invert", 72, true, "lPPl"},
    {"BondTreasuryZero2Price", 73, false, "dllddhhhhdhhDD"},
    {"WGeneralSSN", 74, false, "hDDhd"},
    {"Test", 75, false, "dllllll"},
    {"LinearRegression", 76, false, "hhhDD"},
    {"DiscSwapValue", 77, false, "dlDDddd"},
    {"DiscFloorValue", 78, false, "dlDDdddd"},
    {"Par2Discount", 79, false, "hlllDDDD"},
    {"FitZeroCurve", 80, false, "dhlLDDDDhh"},
    {"BondTreasuryParametersIntRet", 82, false, "lllhhDDHH"},
    {"vbCovarFloat", 83, false, "hFDhh"},
    {"CouponReinvestmentSum", 84, false, "dlllddhh"},
};

inline const Entry *find(std::string_view name) {
  for (const Entry &e : entries)
    if (e.name == name) return &e;
  return nullptr;
}

}  // namespace export_table
