// A count of the layer settings of every object.
#pragma once

// Moves on whenever any object's layer is set (CRObject::vSetLayer,
// CRObject::vCopy): whoever kept objects sorted by layer knows the sorting
// holds while the count stays as it saw it.
unsigned long long nGetLayerChanges();
