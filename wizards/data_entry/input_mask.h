// Input masks: validation functions for edit lines of long string types, kept in one
// process-wide table that the wizard catalogue fills when it is built and empties when it
// is released. A field refers to its mask by index into the table.
#pragma once

#include <string>
#include <string_view>

namespace dv {

class InputMask {
 public:
  // The name is cut to kNameMaxBytes.
  explicit InputMask(std::string_view name);
  virtual ~InputMask() = default;
  InputMask(const InputMask&) = delete;
  InputMask& operator=(const InputMask&) = delete;

  static constexpr size_t kNameMaxBytes = 50;

  // Appends the mask's JavaScript function unless it was appended since the last
  // ResetDefinition; then marks it appended.
  void EmitDefinition(std::string& out);
  // Appends a JavaScript expression that is true when the value given by the JavaScript
  // expression `value` fits the mask.
  virtual void EmitCheckCall(std::string& out, std::string_view value) const = 0;

  void ResetDefinition() { definition_written_ = false; }
  const std::string& name() const { return name_; }

 protected:
  virtual const std::string& DefinitionText() const = 0;

 private:
  std::string name_;
  bool definition_written_ = false;
};

// "E-mail": an "@" with a dot after it and something after the dot (_fw_isMaskEmail).
class EmailInputMask : public InputMask {
 public:
  EmailInputMask() : InputMask("E-mail") {}
  void EmitCheckCall(std::string& out, std::string_view value) const override;

 protected:
  const std::string& DefinitionText() const override;
};

// The number of entries of the table.
inline constexpr int kInputMaskCount = 1;

// Fills the table (entry 0: the e-mail mask); a second call keeps the table as it is.
void CreateInputMaskTable();
// Empties the table; the masks are destroyed.
void ReleaseInputMaskTable();
// The mask of an index, null outside 0 .. kInputMaskCount - 1 or while the table is empty.
InputMask* GetInputMask(int index);
// Marks every mask's definition as not yet written (before each form).
void ResetMaskDefinitionFlag();

}  // namespace dv
