// The boundary declarations against the export table: the module definition,
// the public header, the Visual Basic module and (on Linux) the shared
// library's dynamic symbols must all name the same exports, at the same
// ordinals, with the same calling conventions and argument widths.
// GCC 12 at -O2 with the sanitizers reports -Wmaybe-uninitialized inside
// <regex>'s own moves of std::function (its automaton's states), a false
// positive within the standard headers: silenced for those headers alone,
// not for the code of this file.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
#include <functional>
#include <regex>
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "exports/export_table.h"

#ifndef QUENDAR_SOURCE_DIR
#error "QUENDAR_SOURCE_DIR names the source tree"
#endif

extern "C" {
// One name and address pair of the array below. The void (*)(void) member is a common carrier for
// functions of differing signatures, so an address may be compared with null but must not be
// called through this type. The linker does not compare struct layouts, so the members must agree
// in order and type with those of the array's definition.
struct header_as_c_entry {
  const char *name;
  void (*address)(void);
};
// The bound is not known here, so sizeof and range-for do not work on the array; readers walk it
// until an entry whose name is null.
extern const struct header_as_c_entry header_as_c_exports[];
}

namespace {

// Binary mode keeps carriage returns on every platform, and lines_of removes them. The check is an
// EXPECT because ASSERT needs a function returning void: an unreadable file records a failure and
// gives an empty string, so callers go on with no declarations.
std::string read_file(const std::string &path) {
  std::ifstream in(path, std::ios::binary);
  EXPECT_TRUE(in.good()) << "cannot read " << path;
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

std::vector<std::string> lines_of(const std::string &text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    // A carriage return left in place would defeat the Visual Basic pattern, which allows nothing
    // after the result type.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

// name -> ordinal, in the order of the file; duplicates reported.
std::map<std::string, int> definition_entries(std::vector<std::string> *duplicates) {
  std::map<std::string, int> entries;
  // Reads lines such as "Foo @7" into Foo and 7. Lines of another shape, such as headings,
  // comments or an entry with a further word after the ordinal, are passed over without a report,
  // so a skipped export shows up only as a missing name when the key sets are compared.
  static const std::regex entry(R"(^\s*([A-Za-z_][A-Za-z0-9_]*)\s+@([0-9]+)\s*$)");
  for (const std::string &line : lines_of(read_file(QUENDAR_SOURCE_DIR "/src/exports/quendar.def"))) {
    std::smatch m;
    if (!std::regex_match(line, m, entry)) continue;
    // emplace leaves an existing entry alone: a repeated name keeps its first ordinal and goes to
    // the caller's list.
    if (!entries.emplace(m[1], std::stoi(m[2])).second) duplicates->push_back(m[1]);
  }
  return entries;
}

// widths[0] is the result and widths[i + 1] argument i. An argument that cannot be split into type
// and name still takes a '?' in widths but adds no name, so arg_names can then be shorter than
// widths.size() - 1.
struct Declaration {
  bool cdecl_convention = false;
  std::string widths;                  // result, then the arguments, coded as in export_table.h
  std::vector<std::string> arg_names;  // as declared
};

// Width code of one C type as the header spells it.
char c_width(std::string type) {
  // Dropping const and then all blanks leaves one spelling per type: "const double *" becomes
  // "double*" and codes as 'D'. Constness is therefore not part of the comparison.
  type = std::regex_replace(type, std::regex(R"(\bconst\b)"), "");
  type = std::regex_replace(type, std::regex(R"(\s+)"), "");
  static const std::map<std::string, char> codes = {
      {"int16_t", 'h'},  {"int32_t", 'l'},  {"double", 'd'},  {"float", 'f'},   {"char*", 's'},
      {"int16_t*", 'H'}, {"int32_t*", 'L'}, {"double*", 'D'}, {"float*", 'F'}, {"double**", 'P'}};
  auto it = codes.find(type);
  return it == codes.end() ? '?' : it->second;
}

// Each declaration must stand on one line and start with QUENDAR_API in the first column; others
// are skipped. For example, "QUENDAR_API double QUENDAR_STDCALL F(int32_t n, const double *t);"
// gives the name F, widths "dlD" and the argument names n and t.
std::map<std::string, Declaration> header_declarations() {
  std::map<std::string, Declaration> decls;
  static const std::regex decl(R"(^QUENDAR_API\s+(\w+)\s+(QUENDAR_STDCALL\s+)?(\w+)\s*\((.*)\);\s*$)");
  // The type part must end in a blank or a star, which separates it from the name: "const double
  // *t" splits into "const double *" and "t".
  static const std::regex arg(R"(^\s*(.*?[\s*])(\w+)\s*$)");
  for (const std::string &line : lines_of(read_file(QUENDAR_SOURCE_DIR "/include/quendar.h"))) {
    std::smatch m;
    if (!std::regex_match(line, m, decl)) continue;
    Declaration d;
    // The convention is read from the absence of QUENDAR_STDCALL, the optional second group.
    d.cdecl_convention = !m[2].matched;
    d.widths += c_width(m[1]);
    std::stringstream args(m[4].str());
    for (std::string a; std::getline(args, a, ',');) {
      std::smatch am;
      if (!std::regex_match(a, am, arg)) {
        // The placeholder keeps later arguments at their own positions in widths.
        d.widths += '?';
        continue;
      }
      d.widths += c_width(am[1]);
      d.arg_names.push_back(am[2]);
    }
    EXPECT_TRUE(decls.emplace(m[3], d).second) << m[3] << " declared twice in the header";
  }
  return decls;
}

struct VbDeclare {
  std::string lib;
  std::string widths;
  std::vector<std::string> arg_names;
};

// Width code of a Visual Basic parameter: ByVal values, ByRef for pointers.
char vb_width(const std::string &passing, const std::string &type) {
  // A String passed ByVal in a Declare reaches the library as a pointer to characters, hence 's',
  // the code of char* in the header. ByRef String has no code and gives '?'.
  static const std::map<std::string, char> by_value = {
      {"Integer", 'h'}, {"Long", 'l'}, {"Double", 'd'}, {"Single", 'f'}, {"String", 's'}};
  static const std::map<std::string, char> by_reference = {
      {"Integer", 'H'}, {"Long", 'L'}, {"Double", 'D'}, {"Single", 'F'}};
  const auto &codes = passing == "ByVal" ? by_value : by_reference;
  auto it = codes.find(type);
  return it == codes.end() ? '?' : it->second;
}

std::map<std::string, VbDeclare> vb_declarations(std::vector<std::string> *unparsed) {
  std::map<std::string, VbDeclare> decls;
  static const std::regex declare(
      R"re(^Public Declare Function (\w+) Lib "([^"]*)" \((.*)\) As (Integer|Long|Double|Single)$)re");
  static const std::regex param(R"(^\s*(ByVal|ByRef) (\w+) As (\w+)\s*$)");
  for (const std::string &line : lines_of(read_file(QUENDAR_SOURCE_DIR "/src/exports/Quendar.bas"))) {
    // Only an apostrophe in the first column marks a comment here. Any other line containing
    // "Declare" must match the whole pattern or it goes to unparsed, so a misspelt declaration is
    // reported instead of vanishing.
    if (line.find("Declare") == std::string::npos || line.rfind("'", 0) == 0) continue;
    std::smatch m;
    if (!std::regex_match(line, m, declare)) {
      unparsed->push_back(line);
      continue;
    }
    VbDeclare d;
    d.lib = m[2];
    // A function result is a value, so it takes the ByVal codes: Double gives 'd'.
    d.widths += vb_width("ByVal", m[4]);
    std::stringstream params(m[3].str());
    for (std::string p; std::getline(params, p, ',');) {
      std::smatch pm;
      if (!std::regex_match(p, pm, param)) {
        d.widths += '?';
        continue;
      }
      d.widths += vb_width(pm[1], pm[3]);
      d.arg_names.push_back(pm[2]);
    }
    EXPECT_TRUE(decls.emplace(m[1], d).second) << m[1] << " declared twice in the Visual Basic module";
  }
  return decls;
}

// Parameter names the Visual Basic module spells differently: the header's are
// keywords or built-in names there.
std::string vb_name_of(const std::string &c_name) {
  static const std::map<std::string, std::string> renamed = {
      {"array", "values"}, {"type", "typeCode"}, {"in", "columns"}};
  auto it = renamed.find(c_name);
  return it == renamed.end() ? c_name : it->second;
}

std::string lower(std::string s) {
  // The cast to unsigned char matters because tolower is undefined for negative values other than
  // EOF.
  for (char &c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

std::set<std::string> table_names() {
  std::set<std::string> names;
  for (const auto &e : export_table::entries) names.insert(std::string(e.name));
  return names;
}

template <class Map>
std::set<std::string> keys(const Map &m) {
  std::set<std::string> k;
  for (const auto &[name, value] : m) k.insert(name);
  return k;
}

}  // namespace

// Comparing whole sets catches both a gap and an ordinal out of range, while the insert check
// catches a repeat. 84 less the two excluded leaves 82 ordinals, of which 3 are cdecl and 79
// stdcall.
TEST(ExportTable, TableItselfHoldsOrdinalsOneToEightyFourButEighteenAndEightyOne) {
  std::set<int> ordinals;
  int cdecl_count = 0;
  for (const auto &e : export_table::entries) {
    EXPECT_TRUE(ordinals.insert(e.ordinal).second) << e.name;
    // The flag adds 0 or 1.
    cdecl_count += e.cdecl_convention;
  }
  std::set<int> want;
  for (int i = 1; i <= 84; ++i)
    if (i != 18 && i != 81) want.insert(i);
  EXPECT_EQ(ordinals, want);
  EXPECT_EQ(cdecl_count, 3);
}

TEST(ExportTable, ModuleDefinitionNamesEachExportAtItsOrdinal) {
  std::vector<std::string> duplicates;
  const auto def = definition_entries(&duplicates);
  // The streamed front() is evaluated only when the expectation fails, when the vector has an
  // element.
  EXPECT_TRUE(duplicates.empty()) << duplicates.front();
  std::set<int> ordinals;
  for (const auto &[name, ordinal] : def) {
    const export_table::Entry *e = export_table::find(name);
    // ASSERT, because the next line dereferences e.
    ASSERT_NE(e, nullptr) << name << " is not an export of the library";
    EXPECT_EQ(ordinal, e->ordinal) << name;
    EXPECT_TRUE(ordinals.insert(ordinal).second) << "ordinal " << ordinal << " given twice";
  }
}

// Names are compared as sets in both directions first, then convention and widths one by one
// against the table, so a changed argument type must be changed in the header and the table
// together.
TEST(ExportTable, HeaderDeclaresWhatTheModuleDefinitionExportsWithTheTablesWidths) {
  std::vector<std::string> duplicates;
  const auto def = definition_entries(&duplicates);
  const auto header = header_declarations();
  EXPECT_EQ(keys(header), keys(def));
  for (const auto &[name, d] : header) {
    const export_table::Entry *e = export_table::find(name);
    ASSERT_NE(e, nullptr) << name << " is not an export of the library";
    EXPECT_EQ(d.cdecl_convention, e->cdecl_convention) << name << ": calling convention";
    EXPECT_EQ(d.widths, std::string(e->widths)) << name << ": result and argument widths";
  }
}

// The loop over the header finds exports with no Declare or a differing one; the last line goes
// the other way and finds a Declare with no header entry.
TEST(ExportTable, VisualBasicModuleDeclaresEveryStdcallExportAsTheHeaderDoes) {
  std::vector<std::string> unparsed;
  const auto vb = vb_declarations(&unparsed);
  for (const std::string &line : unparsed) ADD_FAILURE() << "not a Declare the check reads: " << line;
  const auto header = header_declarations();
  for (const auto &[name, d] : header) {
    auto it = vb.find(name);
    if (d.cdecl_convention) {
      EXPECT_EQ(it, vb.end()) << name << " is cdecl: Visual Basic cannot call it";
      continue;
    }
    ASSERT_NE(it, vb.end()) << name << " has no Declare";
    const VbDeclare &v = it->second;
    EXPECT_EQ(v.lib, "Quendar.dll") << name;
    EXPECT_EQ(v.widths, d.widths) << name << ": result and argument widths, in order";
    // Stops the test before the loop below indexes both name lists with one counter.
    ASSERT_EQ(v.arg_names.size(), d.arg_names.size()) << name << ": argument count";
    std::set<std::string> seen;
    for (size_t i = 0; i < d.arg_names.size(); ++i) {
      EXPECT_EQ(v.arg_names[i], vb_name_of(d.arg_names[i])) << name << ": argument " << i + 1;
      // Names are compared in lower case: arguments k and K are distinct in C but would collide in
      // a Declare.
      EXPECT_TRUE(seen.insert(lower(v.arg_names[i])).second)
          << name << ": " << v.arg_names[i] << " twice (Visual Basic ignores case)";
    }
  }
  for (const auto &[name, v] : vb) EXPECT_TRUE(header.count(name)) << name << " is declared but not exported";
}

// Taking each address forces the linker to resolve the name as a C symbol, so a declaration
// without a matching C definition fails at link time, before this test runs.
TEST(ExportTable, HeaderCompiledAsCGivesEveryExportsAddress) {
  std::vector<std::string> duplicates;
  const auto def = definition_entries(&duplicates);
  std::set<std::string> names;
  for (const header_as_c_entry *e = header_as_c_exports; e->name; ++e) {
    EXPECT_NE(e->address, nullptr) << e->name;
    names.insert(e->name);
  }
  EXPECT_EQ(names, keys(def));
}

#ifndef _WIN32
TEST(ExportTable, SharedLibraryExportsTheModuleDefinitionAndNothingElse) {
  // nm -D lists the dynamic symbols, and --defined-only drops those the library merely imports.
  // Each output line holds address, kind and name.
  FILE *nm = popen("nm -D --defined-only '" QUENDAR_SHARED_LIBRARY "'", "r");
  ASSERT_NE(nm, nullptr);
  std::set<std::string> exported;
  char line[512];
  while (std::fgets(line, sizeof line, nm)) {
    std::istringstream fields(line);
    std::string address, kind, name;
    fields >> address >> kind >> name;
    if (!name.empty()) exported.insert(name);
  }
  // A failed nm run would otherwise look like a library with no exports; the exit status is
  // checked before the sets are compared.
  ASSERT_EQ(pclose(nm), 0);
  std::vector<std::string> duplicates;
  EXPECT_EQ(exported, keys(definition_entries(&duplicates)));
}
#endif

// Every export of the table is in the module definition, the header and (the
// stdcall ones) the Visual Basic module; the libraries follow the definition.
TEST(ExportTable, AllEightyTwoExportsArePresent) {
  std::vector<std::string> duplicates;
  const std::set<std::string> def = keys(definition_entries(&duplicates));
  EXPECT_EQ(def, table_names());
  EXPECT_EQ(keys(header_declarations()), table_names());
  // Filled but not checked here: the Visual Basic test above reports such lines, and a Declare
  // that fails to parse also leaves its name out of the set compared below.
  std::vector<std::string> unparsed;
  std::set<std::string> stdcall_names;
  for (const auto &e : export_table::entries)
    if (!e.cdecl_convention) stdcall_names.insert(std::string(e.name));
  EXPECT_EQ(keys(vb_declarations(&unparsed)), stdcall_names);
}
