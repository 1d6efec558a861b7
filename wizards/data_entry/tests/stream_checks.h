// Test support: the checks every stored record of the wizards passes: it reads back to the
// same bytes, and every shorter stream fails to load.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "wizards/data_entry/config_stream.h"

namespace dv::testing_support {

// Saves `record`, loads the bytes into `back` and saves that again; then loads every
// beginning of the bytes into `back` and expects each to fail.
template <typename Record>
void ExpectRoundTripAndTruncationsFail(const Record& record, Record& back) {
  ConfigWriter out;
  record.Save(out);
  ConfigReader in(out.bytes());
  ASSERT_TRUE(back.Load(in));
  EXPECT_EQ(in.remaining(), 0u);
  ConfigWriter again;
  back.Save(again);
  EXPECT_EQ(again.bytes(), out.bytes());
  Record scratch;
  for (size_t n = 0; n < out.bytes().size(); ++n) {
    ConfigReader cut(std::string_view(out.bytes()).substr(0, n));
    EXPECT_FALSE(scratch.Load(cut)) << n;
  }
}

}  // namespace dv::testing_support
