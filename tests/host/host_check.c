/*
 * Loads "Quendar.dll" by name as a Visual Basic host does (Windows finds it in
 * the program's own folder; the program takes no arguments), resolves every
 * export of the module definition by name and by ordinal, and calls each one
 * (calls_every_export.c). Also reads the DLL's export directory: every
 * exported name must be in the module definition, undecorated, at its
 * ordinal, and nothing else exported.
 */
#include <string.h>

#include "host_support.h"
#include "host_tables.h"

/* Compares the loaded DLL with the export table in both directions, then runs the call groups and
   turns the total of failures into the exit status. One pass goes from the table to the DLL
   through GetProcAddress, the other from the DLL's own export directory back to the table. main
   must set this handle before either pass; the call groups receive it as an argument and resolve
   their functions through host_bind. Both tables end at an entry with a null name. */
static HMODULE host_dll;

int host_expect_near(const char *what, double got, double want, double tol) {
  /* The negated form makes a NaN fail, since every comparison with NaN is false. With tol 0 the
     values must be equal. */
  if (!(fabs(got - want) <= tol)) {
    printf("FAIL %s: got %.17g, want %.17g\n", what, got, want);
    return 1;
  }
  return 0;
}

static const struct export_entry *find_export(const char *name) {
  for (const struct export_entry *e = export_table; e->name; ++e)
    if (strcmp(e->name, name) == 0) return e;
  return NULL;
}

static int check_bindings(void) {
  int failures = 0;
  for (const struct export_entry *e = export_table; e->name; ++e) {
    FARPROC by_name = GetProcAddress(host_dll, e->name);
    FARPROC by_ordinal = GetProcAddress(host_dll, MAKEINTRESOURCEA(e->ordinal));
    /* The null test is needed because two failed lookups compare equal. */
    if (!by_name || by_name != by_ordinal) {
      printf("FAIL %s: by name %p, by ordinal %d %p\n", e->name, (void *)by_name, e->ordinal,
             (void *)by_ordinal);
      ++failures;
    }
    /* Ordinals run from 1 to 84 with gaps at 18 and 81. An entry can fail this test as well as the
       one above and then counts twice. */
    if (e->ordinal == 18 || e->ordinal == 81 || e->ordinal < 1 || e->ordinal > 84) {
      printf("FAIL %s: ordinal %d is not one the table allows\n", e->name, e->ordinal);
      ++failures;
    }
  }
  return failures;
}

static int check_export_directory(void) {
  /* A module handle is the address where the image is mapped, so the relative addresses in its
     headers become pointers by adding base. The 32-bit header type requires a 32-bit build. */
  const unsigned char *base = (const unsigned char *)host_dll;
  const IMAGE_DOS_HEADER *dos = (const IMAGE_DOS_HEADER *)base;
  const IMAGE_NT_HEADERS32 *nt = (const IMAGE_NT_HEADERS32 *)(base + dos->e_lfanew);
  const IMAGE_DATA_DIRECTORY *dir = &nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_EXPORT];
  const IMAGE_EXPORT_DIRECTORY *exp = (const IMAGE_EXPORT_DIRECTORY *)(base + dir->VirtualAddress);
  const DWORD *names = (const DWORD *)(base + exp->AddressOfNames);
  const WORD *ordinals = (const WORD *)(base + exp->AddressOfNameOrdinals);
  int failures = 0, expected = 0;
  for (const struct export_entry *e = export_table; e->name; ++e) ++expected;
  if ((int)exp->NumberOfNames != expected) {
    printf("FAIL export directory: %lu names, the module definition has %d\n",
           (unsigned long)exp->NumberOfNames, expected);
    ++failures;
  }
  for (DWORD i = 0; i < exp->NumberOfNames; ++i) {
    const char *name = (const char *)(base + names[i]);
    /* The name-ordinal table holds indexes into the function table; Base turns them into public
       ordinals, so index 4 with Base 1 is ordinal 5. */
    int ordinal = (int)(ordinals[i] + exp->Base);
    const struct export_entry *e = find_export(name);
    /* A stdcall symbol may carry its argument size, as in vbWSSN@12 for three 4-byte slots. A host
       that declares the plain name would not find it. */
    if (strchr(name, '@') || name[0] == '_') {
      printf("FAIL export %s is decorated\n", name);
      ++failures;
    }
    if (!e || e->ordinal != ordinal) {
      printf("FAIL export %s at ordinal %d is not in the module definition there\n", name, ordinal);
      ++failures;
    }
  }
  return failures;
}

int main(void) {
  host_dll = LoadLibraryA("Quendar.dll");
  if (!host_dll) {
    printf("FAIL LoadLibrary(Quendar.dll): error %lu\n", (unsigned long)GetLastError());
    return 1;
  }
  int failures = check_bindings() + check_export_directory();
  const int call_failures = calls_every_export(host_dll);
  printf("calls of every export: %s\n", call_failures ? "FAILED" : "ok");
  failures += call_failures;
  FreeLibrary(host_dll);
  printf("host check: %d failure(s)\n", failures);
  return failures ? 1 : 0;
}
