// The object server's process as the served object sees it: the callbacks registered with
// the class factory, and the calls that must run on the thread that registered them.
#pragma once

#include "view_object_model.h"

namespace dvview {

class ServedObject;

// Posts slot 5 or 6 of the callbacks to the registering thread (nothing for kNone or
// without a registration).
void PostServerCall(ServerCall call);

// An object, or a lock of the factory, begins or ends its use of the server. When the
// last one ends, slot 2 is posted.
void BeginServerUse();
void EndServerUse();

// `object`'s last reference went (on any thread): it is destroyed on the registering
// thread, and the server told first when it is the served object.
void PostObjectGone(ServedObject* object);

}  // namespace dvview
