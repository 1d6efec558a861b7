// ObjectBase: the root class of the request, log, configuration, run context, parser and
// connector run classes. It exists so that every such object can be destroyed through it.
#pragma once

namespace dv {

// No fields; the one virtual operation is the destructor.
class ObjectBase {
 public:
  virtual ~ObjectBase() = default;
};

}  // namespace dv
