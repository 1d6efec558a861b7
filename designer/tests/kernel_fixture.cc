// The kernel fixture: scratch root, server, owner login and application.
#include "kernel_fixture.h"

namespace dvtest {

void KernelFixture::SetUp() {
  ASSERT_EQ(scratch_.Create("ds", "dvcedit." + dv::scratch::CurrentTestFolderName()), "");
  root_ = scratch_.root();
  server_ = scratch_.server();
  path_ = scratch_.path();
  ASSERT_EQ(dv::scratch::ConnectAsOwner(connection(), server_, "App"), "");
}

void KernelFixture::TearDown() {
  ServerDisconnect(connection());
  scratch_.Remove();
}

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
  if (length > 0) {
    VarPartRead(connection(), 1, number, kDvObjColDefinition, 0xFFFF, 0, length, text.data(),
                &read);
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
