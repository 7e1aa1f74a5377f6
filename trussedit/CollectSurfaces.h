// The roof surfaces of a project gathered for the truss macros and previews.
#pragma once

class CKapDoc;
class CObArray;
class CRObject;

// Appends the surfaces of every roof plane, planes in array order; without
// the flag manual planes are passed over.
void vCollectSurfaces(CKapDoc* pDoc, bool bAll, CObArray& aResult);
// Appends the surfaces, manual ones too, of the roof planes of the object's
// storey (every plane while planes of all layers count, setting 161).
void vCollectSurfacesOnLayerOf(CKapDoc* pDoc, CRObject* pObject, CObArray& aResult);
// The surfaces of the object's storey as above, or of every plane without an
// object.
void vCollectSurfacesOfStorey(CKapDoc* pDoc, CRObject* pStoreyOf, CObArray& aResult);
