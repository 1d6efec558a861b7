// The kernel fixture's helpers over the connected scratch server.
#include "kernel_fixture.h"

namespace dvtest {

DvNumber KernelFixture::PutObject(const char* name, const std::string& text) {
  DvNumber number = dv::scratch::StoreObject(connection(), name, kDvCategoryWww, text, true);
  EXPECT_NE(number, DV_NO_NUMBER) << name;
  return number;
}

std::string KernelFixture::Stored(DvNumber number) {
  uint32_t length = 0;
  EXPECT_EQ(VarLengthGet(connection(), 1, number, kDvObjColDefinition, 0xFFFF, &length), 0);
  std::string text(length, '\0');
  uint32_t read = 0;
  if (length > 0 && VarPartRead(connection(), 1, number, kDvObjColDefinition, 0xFFFF, 0, length,
                                 text.data(), &read) != 0) {
    read = 0;  // nothing stored reads as the empty text
  }
  text.resize(read);
  return text;
}

int KernelFixture::Flags(DvNumber number) {
  uint8_t flags = 0xFF;
  EXPECT_EQ(AttributeRead(connection(), 1, number, kDvObjColFlags, 0xFFFF, &flags), 0);
  return flags;
}

}  // namespace dvtest
