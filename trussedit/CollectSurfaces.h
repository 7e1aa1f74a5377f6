// The roof surfaces of a project gathered for the truss macros and previews.
#pragma once

class CKapDoc;
class CObArray;

// Appends the surfaces of every roof plane, planes in array order; without
// the flag manual planes are passed over.
void vCollectSurfaces(CKapDoc* pDoc, bool bAll, CObArray& aResult);
