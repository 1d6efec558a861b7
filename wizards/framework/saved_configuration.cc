// The parameter stream of a kept configuration: growth, bounded reads, name and description.
#include "wizards/framework/saved_configuration.h"

#include <cstring>
#include <string_view>

#include "common/letters.h"
#include "common/test_alloc.h"
#include "designer/kernel_strings.h"
#include "designer/presentation.h"
#include "dvkernel.h"
#include "wizards/framework/form_wizard.h"
#include "wizards/framework/form_wizard_entry.h"
#include "wizards/framework/wizard_texts.h"

namespace dv {
namespace {

// A kernel-heap block, honouring the tests' allocation seam.
uint8_t* AllocateStream(size_t size) {
  if (TakeInjectedAllocationFailure()) return nullptr;
  return static_cast<uint8_t*>(KernelAlloc(size, kDvOwnerEdit));
}

}  // namespace

SavedConfiguration::~SavedConfiguration() {
  FreeData();
  FreeKernelBlock(description_);
}

void SavedConfiguration::Rewind() {
  position_ = 0;
  error_ = false;
}

void SavedConfiguration::FreeData() {
  FreeKernelBlock(data_);
  data_ = nullptr;
  position_ = length_ = capacity_ = 0;
}

bool SavedConfiguration::SetData(const uint8_t* bytes, size_t count) {
  FreeData();
  if (count > 0) {
    data_ = AllocateStream(count + 1);
    if (data_ == nullptr) {
      error_ = true;
      return false;
    }
    std::memcpy(data_, bytes, count);
    data_[count] = 0;
    length_ = capacity_ = count;
  }
  Rewind();
  return true;
}

bool SavedConfiguration::Reserve(size_t count) {
  if (data_ != nullptr && length_ + count <= capacity_) return true;
  size_t capacity = capacity_ + (count / kStreamGrowth) * kStreamGrowth + kStreamGrowth;
  uint8_t* block = AllocateStream(capacity + 1);
  if (block == nullptr) {
    error_ = true;
    return false;
  }
  if (data_ != nullptr) {
    std::memcpy(block, data_, length_);
    FreeKernelBlock(data_);
  } else {
    block[0] = 0;
  }
  data_ = block;
  capacity_ = capacity;
  return true;
}

bool SavedConfiguration::WriteInt(int32_t value) {
  if (!Reserve(4)) return false;
  auto bits = static_cast<uint32_t>(value);
  for (int i = 0; i < 4; ++i) data_[length_++] = static_cast<uint8_t>(bits >> (8 * i));
  return true;
}

bool SavedConfiguration::WriteString(const char* text) {
  size_t size = text != nullptr ? std::strlen(text) : 0;
  if (!Reserve(size + 1)) return false;
  if (size > 0) std::memcpy(data_ + length_, text, size);
  length_ += size;
  data_[length_++] = 0;
  return true;
}

bool SavedConfiguration::ReadInt(int32_t* value) {
  if (data_ == nullptr || position_ >= length_ || length_ - position_ < 4) {
    error_ = true;
    return false;
  }
  uint32_t bits = 0;
  for (int i = 0; i < 4; ++i) bits |= static_cast<uint32_t>(data_[position_ + i]) << (8 * i);
  position_ += 4;
  *value = static_cast<int32_t>(bits);
  return true;
}

bool SavedConfiguration::FindStringEnd(size_t* end) {
  if (data_ == nullptr || position_ >= length_) {
    error_ = true;
    return false;
  }
  const void* nul = std::memchr(data_ + position_, 0, length_ - position_);
  if (nul == nullptr) {
    error_ = true;
    return false;
  }
  *end = static_cast<size_t>(static_cast<const uint8_t*>(nul) - data_);
  return true;
}

char* SavedConfiguration::ReadString() {
  size_t end = 0;
  if (!FindStringEnd(&end)) return nullptr;
  size_t start = position_;
  position_ = end + 1;
  if (end == start) return nullptr;
  char* copy = TakeInjectedAllocationFailure()
                   ? nullptr
                   : KernelDupString(reinterpret_cast<const char*>(data_ + start));
  if (copy == nullptr) error_ = true;
  return copy;
}

bool SavedConfiguration::ReadStringInto(char* buffer, int size) {
  size_t end = 0;
  if (buffer == nullptr || size < 1) {
    error_ = true;
    return false;
  }
  if (!FindStringEnd(&end)) return false;
  std::string_view stored(reinterpret_cast<const char*>(data_ + position_), end - position_);
  size_t kept = CutUtf8(stored, static_cast<size_t>(size) - 1);
  std::memcpy(buffer, stored.data(), kept);
  buffer[kept] = '\0';
  position_ = end + 1;
  return true;
}

void SavedConfiguration::SetName(const char* name) {
  std::string_view text = name != nullptr ? name : "";
  size_t kept = CutUtf8(text, kWizardNameMax);
  std::memcpy(name_, text.data(), kept);
  name_[kept] = '\0';
}

bool SavedConfiguration::SetDescription(const char* description) {
  FreeKernelBlock(description_);
  description_ = nullptr;
  if (description == nullptr || description[0] == '\0') return true;
  description_ = TakeInjectedAllocationFailure() ? nullptr : KernelDupString(description);
  return description_ != nullptr;
}

void SavedConfiguration::TakeTypeFrom(const FormWizard& wizard) {
  wizard_type_ = wizard.KindId();
}

void SavedConfiguration::TakeVersionFrom(const FormWizard& wizard) {
  stream_version_ = wizard.StreamVersion();
}

bool Persistable::WriteVersion(SavedConfiguration& entry) const {
  if (entry.error()) return false;
  entry.WriteInt(StreamVersion());
  return !entry.error();
}

bool Persistable::ReadVersion(SavedConfiguration& entry, int32_t* version) const {
  if (entry.error()) return false;
  return entry.ReadInt(version);
}

bool Persistable::AcceptsVersion(int32_t stored) const {
  if (stored <= StreamVersion()) return true;
  ShowNewerConfigurationError();
  return false;
}

namespace {
int newer_messages_shown = 0;
}  // namespace

int NewerConfigurationMessagesShown() {
  return newer_messages_shown;
}

void ShowNewerConfigurationError() {
  ++newer_messages_shown;
  Presentation().ShowMessage(nullptr, kNewerConfigurationText, kCaptionReadConfigurationError,
                             MessageIcon::kError);
}

}  // namespace dv
