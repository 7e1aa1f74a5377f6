// Helpers of adding and moving objects that live outside the document class.
#pragma once

class CObArray;
class CRLayers;
class CRObject;
class CString;
class CStringArray;

// The object goes to the layer of the other kind (background or normal) that
// has the name of its layer, added when the table has none.
void vMoveToLayerOfKind(CRObject* pObject, CRLayers& layers, bool bBackground);

// Appends the text when it is not empty and not yet in the array (with case).
void vAddUniqueString(CStringArray& aStrings, const CString& strText);
