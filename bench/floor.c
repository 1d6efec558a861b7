/* dv_floor: the floor of a listing request: a minimal C program that does what the demo's
   100-row product listing (or the benchmark's large listing) does at its core, with
   nothing of the system around it. It reads the CGI environment, opens the same SQLite
   file, runs the same SELECT through SQLite's C API and writes the same page with every
   text HTML-escaped.
     dv_floor DATABASE_FILE [ROWS [TABLE]]   (ROWS defaults to 100, TABLE to PRODUCTS) */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "sqlite3.h"

/* Writes `text` with the characters that HTML gives a meaning escaped. */
static void WriteEscaped(FILE* out, const unsigned char* text) {
  if (text == NULL) return;
  for (; *text != '\0'; ++text) {
    switch (*text) {
      case '"':
        fputs("&quot;", out);
        break;
      case '&':
        fputs("&amp;", out);
        break;
      case '<':
        fputs("&lt;", out);
        break;
      case '>':
        fputs("&gt;", out);
        break;
      default:
        fputc(*text, out);
    }
  }
}

int main(int argc, char** argv) {
  sqlite3* db = NULL;
  sqlite3_stmt* select = NULL;
  sqlite3_stmt* table = NULL;
  char sql[256];
  int rows = argc > 2 ? atoi(argv[2]) : 100;
  const char* table_key = argc > 3 ? argv[3] : "PRODUCTS";
  int total = 0;
  const char* query = getenv("QUERY_STRING");
  if (argc < 2 || getenv("REQUEST_METHOD") == NULL) {
    fprintf(stderr, "usage: dv_floor DATABASE_FILE [ROWS [TABLE]], run with a CGI environment\n");
    return 2;
  }
  (void)query;
  if (sqlite3_open_v2(argv[1], &db, SQLITE_OPEN_READONLY, NULL) != SQLITE_OK) return 1;
  /* The kernel keeps a table under its own engine name. */
  if (sqlite3_prepare_v2(db, "SELECT sql_name FROM dv_tables WHERE name_key = ?1", -1, &table,
                         NULL) != SQLITE_OK ||
      sqlite3_bind_text(table, 1, table_key, -1, SQLITE_STATIC) != SQLITE_OK ||
      sqlite3_step(table) != SQLITE_ROW) {
    return 1;
  }
  snprintf(sql, sizeof sql, "SELECT id, name, category, price, stock FROM \"%s\" ORDER BY id",
           (const char*)sqlite3_column_text(table, 0));
  sqlite3_finalize(table);
  if (sqlite3_prepare_v2(db, sql, -1, &select, NULL) != SQLITE_OK) return 1;
  fputs("Status: 200 OK\r\nContent-type: text/html\r\n\r\n", stdout);
  fputs(
      "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>Products</title></head>\n"
      "<body>\n<h1>Products</h1>\n<table id=\"items\">\n"
      "<tr><th>No.</th><th>Name</th><th>Category</th><th>Price</th></tr>\n",
      stdout);
  while (sqlite3_step(select) == SQLITE_ROW) {
    ++total;
    if (total > rows) continue; /* the whole answer is read, as the kernel's cursor does */
    printf("<tr><td>%d</td><td><a href=\"item.htd?id=%d\">", sqlite3_column_int(select, 0),
           sqlite3_column_int(select, 0));
    WriteEscaped(stdout, sqlite3_column_text(select, 1));
    fputs("</a></td><td>", stdout);
    WriteEscaped(stdout, sqlite3_column_text(select, 2));
    printf("</td><td>%.2f</td></tr>\n", sqlite3_column_double(select, 3));
  }
  printf("</table>\n<p id=\"count\">%d products</p>\n</body></html>\n", total);
  sqlite3_finalize(select);
  sqlite3_close(db);
  return 0;
}
