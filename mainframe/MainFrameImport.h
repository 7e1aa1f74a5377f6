// The helpers of the frame's import queue.
#pragma once

#include "core/GCArray.h"

class CGPoint;
class CKapDoc;
class CObArray;
class CString;
class CRTrussMacroParser;

// "VaDuv2.ini" in the program folder.
CString strGetVaDuv2IniPath();
// The converter asked for the import file to go, and the options allow it.
bool bDeleteAfterImport();
// How far the objects' centre lies from the nearest of the document's own
// drawing objects, and the offset between the two; false without any.
bool bGetNearestObjectOffset(const CObArray& aObjects, CKapDoc* pDoc, CGPoint& ptOffset, double& dDistance);
// The reference point goes to the origin; without one, an import far from
// the drawing is moved onto its nearest object after the user agreed. The
// truss macro blocks move with the objects.
void vMoveImportToOrigin(CObArray& aObjects, CGCArray<CRTrussMacroParser>& aMacros, bool bHasReference,
                         const CGPoint& ptReference, CKapDoc* pDoc);
// Into the active plan window's project, brought up to date and shown.
void vPlaceImportedObjects(CObArray& aObjects, CGCArray<CRTrussMacroParser>& aMacros);
