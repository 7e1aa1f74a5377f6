// Which objects the generating commands of the frame take when the user
// names none: those the plan shows on its layers.
#pragma once

class CKapDoc;
class CRObject;

// With all layers shown every layer but a background one counts; otherwise
// the layer shows with the frame's current layer.
bool bIsShownByLayerRule(CKapDoc* pDoc, CRObject* pObject);
