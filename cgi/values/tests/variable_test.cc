// Tests of variables, SQL results and the variable set: names and clones, the request flag
// through copies, the result lookups and dumps, the name index and the export of values.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "cgi/values/attribute_descriptor.h"
#include "cgi/values/row_arena.h"
#include "cgi/values/select_result.h"
#include "cgi/values/tests/values_test_support.h"
#include "cgi/values/variable.h"
#include "cgi/values/variable_set.h"

namespace dv {
namespace {

using test::BytesOf;
using test::Diagnostics;

Variable* MakeVariable(const char* name, std::initializer_list<const char*> values) {
  Variable* variable = new Variable(name, 0);
  for (const char* value : values) {
    EXPECT_EQ(variable->value().AppendString(nullptr, value, 0, 0, false), 1);
  }
  return variable;
}

TEST(Variable, NamesAndPrefixes) {
  Diagnostics d;
  Variable cut("abcdef", 3);
  EXPECT_STREQ(cut.name(), "abc");
  ASSERT_EQ(cut.SetName("a+b%41", &d.errors, true), 1);
  EXPECT_STREQ(cut.name(), "a bA");
  ASSERT_EQ(cut.PrefixName("", &d.errors), 1);
  EXPECT_STREQ(cut.name(), "a bA");
  ASSERT_EQ(cut.PrefixName("X_", &d.errors), 1);
  EXPECT_STREQ(cut.name(), "X_a bA");
  Variable nameless(nullptr, 0);
  EXPECT_EQ(nameless.name(), nullptr);
  ASSERT_EQ(nameless.PrefixName("P", &d.errors), 1);
  EXPECT_STREQ(nameless.name(), "P");
  ASSERT_EQ(nameless.SetName(nullptr, &d.errors, false), 1);
  EXPECT_EQ(nameless.name(), nullptr);
}

TEST(Variable, ClonesKeepTheRequestFlag) {
  Variable* field = MakeVariable("f", {"a", "b"});
  field->SetFromRequest(true);
  Variable copy(*field);
  EXPECT_TRUE(copy.from_request());
  EXPECT_EQ(copy.value().CountValues(), 2);
  Variable* clone = field->Clone();
  ASSERT_NE(clone, nullptr);
  EXPECT_TRUE(clone->from_request());
  Variable* second = field->CloneNthValue(1);
  ASSERT_NE(second, nullptr);
  EXPECT_TRUE(second->from_request());
  EXPECT_STREQ(second->name(), "f");
  EXPECT_EQ(second->value().CountValues(), 1);
  EXPECT_EQ(BytesOf(second->value()), "b");
  EXPECT_EQ(field->CloneNthValue(2), nullptr);
  delete second;
  delete clone;
  delete field;

  Variable none("n", 0);
  none.value().SetNull(ValueKind::kInteger);
  Variable* first = none.CloneNthValue(0);
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(first->value().IsNull());
  EXPECT_EQ(first->value().kind(), ValueKind::kInteger);
  EXPECT_FALSE(first->from_request());
  delete first;
}

TEST(Variable, DumpMasksSecrets) {
  Diagnostics d;
  Variable* plain = MakeVariable("color", {"red"});
  Variable* password = MakeVariable("UserPassword", {"hunter2"});
  Variable* heslo = MakeVariable("mojeHESLO", {"tajne"});
  Variable* cookie = MakeVariable("HTTP_COOKIE_session", {"abc123"});
  for (Variable* v : {plain, password, heslo, cookie}) v->Dump(&d.log);
  std::string lines = d.Lines();
  EXPECT_NE(lines.find("color:String=red\n"), std::string::npos) << lines;
  EXPECT_NE(lines.find("UserPassword:String="), std::string::npos) << lines;
  for (const char* secret : {"hunter2", "tajne", "abc123"}) {
    EXPECT_EQ(lines.find(secret), std::string::npos) << lines;
  }
  for (Variable* v : {plain, password, heslo, cookie}) delete v;
}

TEST(AttributeDescriptor, DumpsWithAndWithoutTypeText) {
  Diagnostics d;
  AttributeDescriptor integer(4, "id", 1, 0, 2);
  AttributeDescriptor binary(10, "raw", 1, 0, 3);
  AttributeDescriptor signature(22, nullptr, 2, 0, 4);
  integer.Dump(&d.log);
  binary.Dump(&d.log);
  signature.Dump(&d.log);
  EXPECT_EQ(d.Lines(),
            "the number 2, the Integer type, the name id, the multiattribute no\n"
            "the number 3, the name raw, the multiattribute no\n"
            "the number 4, the name , the multiattribute yes\n");
  EXPECT_STREQ(AttributeDescriptor::TypeText(21), "the Binary (Blob) type, ");
  EXPECT_STREQ(AttributeDescriptor::TypeText(17),
               "the auditing attribute: Changetime (Datumovka), ");
}

TEST(SelectResult, LookupsByRecordAndName) {
  SelectResult result("list", "SELECT id, name FROM t", 10);
  EXPECT_EQ(result.Kind(), 1);
  EXPECT_EQ(result.GetValue(0, "id"), nullptr);  // no attributes
  result.attributes().Add(new AttributeDescriptor(4, "Id", 1, 0, 0));
  result.attributes().Add(new AttributeDescriptor(7, "Name", 1, 0, 1));
  for (int row = 0; row < 2; ++row) {
    ResultRow* record = new ResultRow();
    Variable* id = new Variable("Id", 0);
    EXPECT_EQ(id->value().AppendInteger(nullptr, row + 1), 1);
    Variable* name = new Variable("Name", 0);
    EXPECT_EQ(name->value().AppendString(nullptr, row == 0 ? "first" : "second", 0, 0, false), 1);
    record->variables().Add(id);
    record->variables().Add(name);
    result.rows().Add(record);
  }
  ASSERT_NE(result.GetValue(1, "NAME"), nullptr);  // the name in another case
  EXPECT_EQ(BytesOf(result.GetValue(1, "name")->value()), "second");
  EXPECT_EQ(result.GetValue(2, "name"), nullptr);  // the index equals the row count
  EXPECT_EQ(result.GetValue(0, "missing"), nullptr);
  EXPECT_EQ(result.GetRowCountIfAttribute("ID"), 2u);
  EXPECT_EQ(result.GetRowCountIfAttribute("missing"), 0u);
  EXPECT_EQ(result.FindAttribute("name")->column(), 1);
  EXPECT_EQ(result.FindAttribute("x"), nullptr);

  Diagnostics d;
  result.SetTotalCount(42);
  result.Dump(&d.log);
  EXPECT_EQ(d.Lines(),
            "SELECT -- the name: list (SELECT id, name FROM t) Offset=10 TotalCount=42\n"
            "the attributes list:\n"
            "the number 0, the Integer type, the name Id, the multiattribute no\n"
            "the number 1, the String type, the name Name, the multiattribute no\n"
            "the records:\n"
            "    the record number 0:\n"
            "Id:Integer=1\n"
            "Name:String=first\n"
            "    the record number 1:\n"
            "Id:Integer=2\n"
            "Name:String=second\n"
            "the end of SELECT -- the name: list (SELECT id, name FROM t)\n");
}

// Rows made in the answer's arena hold their variables there too; heap rows added beside
// them are deleted as before. The sanitizers' leak check sees a text or row left behind.
TEST(SelectResult, ArenaRowsAndHeapRowsLiveAndGoTogether) {
  SelectResult result("list", "SELECT id, name FROM t", 0);
  result.attributes().Add(new AttributeDescriptor(4, "Id", 1, 0, 0));
  result.attributes().Add(new AttributeDescriptor(7, "Name", 1, 0, 1));
  // Enough rows to fill several blocks of the arena.
  constexpr int kRows = 3000;
  for (int row = 0; row < kRows; ++row) {
    ResultRow* record = result.NewRow();
    ASSERT_NE(record, nullptr);
    EXPECT_TRUE(record->in_arena());
    Variable* id = record->AddVariable();
    Variable* name = record->AddVariable();
    ASSERT_NE(id, nullptr);
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(id) % alignof(Variable), 0u);
    ASSERT_EQ(id->value().AppendInteger(nullptr, row), 1);
    // A long text on every tenth row: a chain and a buffer of its own to free.
    std::string text = row % 10 == 0 ? std::string(300, 'x') : "row " + std::to_string(row);
    ASSERT_EQ(name->value().AppendString(nullptr, text.c_str(), 0, 0, false), 1);
    ASSERT_EQ(name->value().AppendString(nullptr, "second", 0, 0, false), 1);
    ASSERT_EQ(result.AddRow(record), row);
  }
  // A row that failed half way is given back without being added.
  ResultRow* dropped = result.NewRow();
  ASSERT_NE(dropped, nullptr);
  ASSERT_NE(dropped->AddVariable(), nullptr);
  ASSERT_EQ(dropped->At(0)->value().AppendString(nullptr, "dropped", 0, 0, false), 1);
  result.DiscardRow(dropped);

  auto* heap = new ResultRow();
  EXPECT_FALSE(heap->in_arena());
  Variable* id = heap->AddVariable();
  ASSERT_NE(id, nullptr);
  ASSERT_EQ(id->value().AppendInteger(nullptr, -1), 1);
  heap->variables().Add(new Variable(nullptr, 0));
  result.rows().Add(heap);

  EXPECT_EQ(result.GetRowCount(), static_cast<uint32_t>(kRows + 1));
  for (int row : {0, 1, 10, kRows - 1}) {
    EXPECT_EQ(result.GetValue(row, "id")->value().GetInteger(), row);
    EXPECT_EQ(result.GetValue(row, "name")->value().CountValues(), 2);
  }
  EXPECT_EQ(BytesOf(*result.GetValue(10, "name")->value().NthValue(0)), std::string(300, 'x'));
  EXPECT_EQ(BytesOf(*result.GetValue(kRows - 1, "name")->value().NthValue(1)), "second");
  EXPECT_EQ(result.GetValue(kRows, "id")->value().GetInteger(), -1);
}

// An arena row lays out as many variables as the answer has attributes side by side; a row
// given fewer or more keeps every variable in the order it was added, each its own, and
// gives each back (the leak check sees a long text left behind).
TEST(SelectResult, ArenaRowKeepsItsVariablesInOrderPastItsAttributeCount) {
  SelectResult result("list", "SELECT id, name FROM t", 0);
  result.attributes().Add(new AttributeDescriptor(4, "Id", 1, 0, 0));
  result.attributes().Add(new AttributeDescriptor(7, "Name", 1, 0, 1));
  for (int added : {0, 1, 2, 3, 7}) {
    ResultRow* record = result.NewRow();
    ASSERT_NE(record, nullptr);
    for (int i = 0; i < added; ++i) {
      Variable* variable = record->AddVariable();
      ASSERT_NE(variable, nullptr) << added << " " << i;
      std::string text = std::string(300, static_cast<char>('a' + i)) + std::to_string(added);
      ASSERT_EQ(variable->value().AppendString(nullptr, text.c_str(), 0, 0, false), 1);
    }
    EXPECT_EQ(record->Count(), added);
    EXPECT_EQ(record->At(-1), nullptr);
    EXPECT_EQ(record->At(added), nullptr);
    for (int i = 0; i < added; ++i) {
      ASSERT_NE(record->At(i), nullptr);
      EXPECT_EQ(BytesOf(record->At(i)->value()),
                std::string(300, static_cast<char>('a' + i)) + std::to_string(added))
          << added << " " << i;
    }
    ASSERT_GE(result.AddRow(record), 0);
  }
  // The lookups by name reach the variables of each attribute, or none where the row
  // has fewer.
  EXPECT_EQ(result.GetValue(0, "id"), nullptr);
  EXPECT_EQ(result.GetValue(1, "name"), nullptr);
  EXPECT_EQ(BytesOf(result.GetValue(2, "name")->value()), std::string(300, 'b') + "2");
  EXPECT_EQ(BytesOf(result.GetValue(4, "id")->value()), std::string(300, 'a') + "7");

  // A row wider than one block of the arena makes its variables one by one.
  RowArena arena;
  ResultRow wide(&arena, static_cast<int>(kRowArenaBlockMax / sizeof(Variable)) + 1);
  for (int i = 0; i < 3; ++i) {
    Variable* variable = wide.AddVariable();
    ASSERT_NE(variable, nullptr) << i;
    ASSERT_EQ(variable->value().AppendString(nullptr, std::string(300, 'w').c_str(), 0, 0, false),
              1);
  }
  EXPECT_EQ(wide.Count(), 3);
  EXPECT_EQ(BytesOf(wide.At(2)->value()), std::string(300, 'w'));
}

TEST(RowArena, HandsOutAlignedStorageInBlocksThatGrow) {
  RowArena arena;
  EXPECT_EQ(arena.HeldBytes(), 0u);
  char* previous = nullptr;
  for (size_t size : {1, 7, 16, 24, 100, 1000}) {
    auto* place = static_cast<char*>(arena.Allocate(size));
    ASSERT_NE(place, nullptr) << size;
    EXPECT_EQ(reinterpret_cast<uintptr_t>(place) % alignof(std::max_align_t), 0u) << size;
    if (previous != nullptr) {
      EXPECT_GT(place, previous);  // in order within the first block
    }
    std::memset(place, 0xAB, size);  // the whole of it is usable
    previous = place;
  }
  EXPECT_EQ(arena.HeldBytes(), kRowArenaFirstBlock);
  // Objects of a smaller alignment are packed to it.
  auto* first = static_cast<char*>(arena.Allocate(24, 8));
  auto* second = static_cast<char*>(arena.Allocate(24, 8));
  EXPECT_EQ(second - first, 24);
  EXPECT_EQ(arena.Allocate(8, 3), nullptr);  // not a power of two
  // A request larger than the next block gets a block of its own size.
  ASSERT_NE(arena.Allocate(kRowArenaBlockMax), nullptr);
  EXPECT_GE(arena.HeldBytes(), kRowArenaFirstBlock + kRowArenaBlockMax);
  // Past the largest block size nothing is handed out.
  EXPECT_EQ(arena.Allocate(kRowArenaBlockMax + 1), nullptr);
  // Many small requests take blocks that double up to the largest.
  RowArena many;
  for (int i = 0; i < 100000; ++i) ASSERT_NE(many.Allocate(64), nullptr);
  EXPECT_LT(many.HeldBytes(), size_t{100000} * 64 + kRowArenaBlockMax + kRowArenaFirstBlock);
}

// New fills each block to its end and then starts the next: objects of mixed sizes and
// alignments, across many blocks, are each aligned, whole and apart from the others.
TEST(RowArena, MakesObjectsThatFillBlockAfterBlockWithoutOverlap) {
  struct Small {
    char bytes[3];
  };
  struct Wide {
    alignas(std::max_align_t) unsigned char bytes[40];  // the widest alignment the arena gives
  };
  RowArena arena;
  std::vector<std::pair<unsigned char*, size_t>> made;
  for (int i = 0; i < 20000; ++i) {
    unsigned char* place = nullptr;
    size_t size = 0;
    if (i % 3 == 0) {
      Small* small = arena.New<Small>();
      ASSERT_NE(small, nullptr);
      place = reinterpret_cast<unsigned char*>(small->bytes);
      size = sizeof(Small);
    } else {
      Wide* wide = arena.New<Wide>();
      ASSERT_NE(wide, nullptr);
      EXPECT_EQ(reinterpret_cast<uintptr_t>(wide) % alignof(Wide), 0u);
      place = wide->bytes;
      size = sizeof(Wide);
    }
    std::memset(place, static_cast<unsigned char>(i), size);
    made.emplace_back(place, size);
  }
  EXPECT_GT(arena.HeldBytes(), kRowArenaFirstBlock);  // more than one block was taken
  for (size_t i = 0; i < made.size(); ++i) {
    for (size_t b = 0; b < made[i].second; ++b) {
      ASSERT_EQ(made[i].first[b], static_cast<unsigned char>(i)) << i;  // nothing overwrote it
    }
  }
}

TEST(SqlStatementResult, WithoutNameOrText) {
  Diagnostics d;
  SqlStatementResult result(nullptr, nullptr);
  EXPECT_EQ(result.Kind(), 0);
  EXPECT_EQ(result.GetValue(0, "x"), nullptr);
  EXPECT_EQ(result.GetRowCountIfAttribute("x"), 0u);
  result.SetResultCode(7);
  result.Dump(&d.log);
  EXPECT_EQ(d.Lines(), "the SQL statement  ()\n");
}

// The same answers from a walk over the set and from the table of a bulk lookup.
TEST(VariableSet, FindIgnoresCaseAndDecodes) {
  for (bool bulk : {false, true}) {
    SCOPED_TRACE(bulk ? "bulk lookup" : "walk");
    Diagnostics d;
    VariableSet set;
    std::optional<VariableSet::BulkLookup> lookup;
    if (bulk) lookup.emplace(&set);
    ASSERT_EQ(set.Add(&d.errors, MakeVariable("Jméno", {"a"})), 1);
    ASSERT_EQ(set.Add(&d.errors, MakeVariable("a b", {"b"})), 1);
    ASSERT_EQ(set.Add(&d.errors, MakeVariable("prefix_one", {"c"})), 1);
    EXPECT_NE(set.Find("JMÉNO", 0, false, 0), nullptr);
    EXPECT_NE(set.Find("a+b", 0, true, 0), nullptr);
    EXPECT_EQ(set.Find("a+b", 0, false, 0), nullptr);
    EXPECT_NE(set.Find("A%20B", 0, true, 0), nullptr);
    EXPECT_NE(set.Find("a bxxx", 3, false, 0), nullptr);  // a length cuts the wanted name
    EXPECT_EQ(set.Find("PREFIX_two", 0, false, 7)->name(), std::string("prefix_one"));
    EXPECT_EQ(set.Find("PREFIX_two", 0, false, 0), nullptr);

    // A new variable bears the decoded name, so the next lookup finds the same variable.
    Variable* added = set.FindOrAdd(&d.errors, "x%41", 0, true);
    ASSERT_NE(added, nullptr);
    EXPECT_STREQ(added->name(), "xA");
    EXPECT_EQ(set.FindOrAdd(&d.errors, "x%41", 0, true), added);
    EXPECT_EQ(set.FindOrAdd(&d.errors, "XA", 0, false), added);
    EXPECT_EQ(set.Count(), 4);

    // A first letter of its own or of no case, found past the others.
    ASSERT_EQ(set.Add(&d.errors, MakeVariable("Škola", {"d"})), 1);
    ASSERT_EQ(set.Add(&d.errors, MakeVariable("_x", {"e"})), 1);
    EXPECT_EQ(set.Find("šKOLA", 0, false, 0)->name(), std::string("Škola"));
    EXPECT_EQ(set.Find("_X", 0, false, 0)->name(), std::string("_x"));
    EXPECT_EQ(set.Find("x", 0, false, 0), nullptr);
    EXPECT_EQ(set.Find("P", 0, false, 1)->name(), std::string("prefix_one"));
  }
}

// Under a bulk lookup: the first of two variables of one name is found, a Replace or a
// DeleteAll is seen at once, and a set of many variables finds each of them; after the
// lookup the walk gives the same.
TEST(VariableSet, BulkLookupFollowsTheSet) {
  Diagnostics d;
  VariableSet set;
  {
    VariableSet::BulkLookup lookup(&set);
    Variable* first = MakeVariable("Dup", {"1"});
    ASSERT_EQ(set.Add(&d.errors, first), 1);
    ASSERT_EQ(set.Add(&d.errors, MakeVariable("DUP", {"2"})), 1);
    EXPECT_EQ(set.Find("dup", 0, false, 0), first);
    ASSERT_EQ(set.Replace(&d.errors, MakeVariable("dUp", {"3"})), 1);
    EXPECT_EQ(BytesOf(set.Find("dup", 0, false, 0)->value()), "2");
    set.DeleteAll();
    EXPECT_EQ(set.Find("dup", 0, false, 0), nullptr);
    for (int i = 0; i < 5000; ++i) {
      ASSERT_NE(set.FindOrAdd(&d.errors, ("Pole" + std::to_string(i)).c_str(), 0, false), nullptr);
    }
    EXPECT_EQ(set.Count(), 5000);
    EXPECT_EQ(set.FindOrAdd(&d.errors, "POLE4999", 0, false), set.At(4999));
  }
  EXPECT_EQ(set.Find("pole0", 0, false, 0), set.At(0));
  EXPECT_EQ(set.Find("pole4999", 0, false, 0), set.At(4999));
}

TEST(VariableSet, ReplaceAndCopy) {
  Diagnostics d;
  VariableSet set;
  ASSERT_EQ(set.Add(&d.errors, MakeVariable("a", {"1"})), 1);
  ASSERT_EQ(set.Add(&d.errors, MakeVariable("b", {"2"})), 1);
  ASSERT_EQ(set.Replace(&d.errors, MakeVariable("A", {"3"})), 1);
  ASSERT_EQ(set.Count(), 2);
  EXPECT_STREQ(set.At(1)->name(), "A");  // appended after the others
  set.At(0)->SetFromRequest(true);
  set.RebuildIndex();
  VariableSet copy(set);
  EXPECT_FALSE(copy.copy_failed());
  EXPECT_EQ(copy.index(), set.index());
  EXPECT_TRUE(copy.At(0)->from_request());
  copy.At(1)->value().Clear();
  EXPECT_EQ(BytesOf(set.At(1)->value()), "3");
}

TEST(VariableSet, TheIndexIgnoresCase) {
  VariableSet set;
  ASSERT_EQ(set.Add(nullptr, MakeVariable("QUERY_STRING", {})), 1);
  ASSERT_EQ(set.Add(nullptr, MakeVariable("Name", {"x"})), 1);
  ASSERT_EQ(set.Add(nullptr, MakeVariable("na", {"y"})), 1);
  set.RebuildIndex();
  EXPECT_EQ(set.index(), " QUERY_STRING Name na ");
  EXPECT_EQ(set.IndexContains("name", 0), 1);
  EXPECT_EQ(set.IndexContains("NAME", 0), 1);
  EXPECT_EQ(set.IndexContains("nam", 0), 0);
  EXPECT_EQ(set.IndexContains("name_x", 4), 1);
  EXPECT_EQ(set.IndexContains("query_string", 0), 1);
  set.RemoveIndexName("NAME");
  EXPECT_EQ(set.index(), " QUERY_STRING na ");
  EXPECT_EQ(set.IndexContains("Name", 0), 0);
  EXPECT_EQ(set.IndexContains("NA", 0), 1);
  set.RemoveIndexName("missing");
  EXPECT_EQ(set.index(), " QUERY_STRING na ");
}

TEST(VariableSet, ExportGivesOnePairPerValue) {
  Diagnostics d;
  VariableSet set;
  ASSERT_EQ(set.Add(&d.errors, MakeVariable("multi", {"1", "2"})), 1);
  Variable* number = new Variable("n", 0);
  EXPECT_EQ(number->value().AppendInteger(nullptr, 42), 1);
  ASSERT_EQ(set.Add(&d.errors, number), 1);
  ASSERT_EQ(set.Add(&d.errors, MakeVariable("empty", {})), 1);
  NameValueArray pairs(10, 10);
  ASSERT_EQ(set.ExportPairs(&d.errors, &pairs), 1);
  ASSERT_EQ(pairs.Count(), 3);
  EXPECT_STREQ(pairs.At(0)->name(), "multi");
  EXPECT_STREQ(pairs.At(0)->value(), "1");
  EXPECT_STREQ(pairs.At(1)->name(), "multi");
  EXPECT_STREQ(pairs.At(1)->value(), "2");
  EXPECT_STREQ(pairs.At(2)->value(), "42");
  pairs.DeleteAll();  // as the run-time support library empties it
  EXPECT_EQ(pairs.Count(), 0);
}

}  // namespace
}  // namespace dv
