// The export side of the 3D drawing: while an export runs, the faces the
// model objects draw become "Poly" lines of the 3D text file, in model
// coordinates, and their records are written through the same archive.
#pragma once

#include "core/GCArray.h"
#include "platform/afx/AfxString.h"
#include "view3d/RPolygonCollector.h"

class CArchive;
class CGPoint;
class CGPointArray;
class CRRenderer;

void vSceneSetArchive(CArchive* pArchive, CRRenderer* pRenderer);
void vSceneClearArchive();
// Whether an export archive is open.
bool bSceneExporting();
// A number of its own for each export: what one export worked out for all
// its objects is known to be of this export.
unsigned nGetScenePass();
CRRenderer* pGetSceneRenderer();
inline bool bIsMode2(int nMode) { return nMode == 2; }

// Writes the characters as they are; nothing while no export runs.
void vSceneWriteString(const CString& strText);
// One "Poly" line (and with materials its "Material" line) for a filled
// polygon; the primitive being exported decides whether it is one.
void vSceneWritePolygon(const CGPointArray& aPoints);
// 5 writes five decimals, anything else two; returns the previous value.
unsigned short nSetScenePrecision(unsigned short nPrecision);

// The inverse of the model-view transform at the start of the model pass,
// OpenGL column order.
void vSetSceneTransform(const double adTransform[16]);
// P under the model-view transform in force and then the scene transform:
// model coordinates whatever the drawing code pushed.
void vToSceneCoordinates(const CGPoint& p, CGPoint& ptOut);

void vSceneWriteUVPolygon(const CRUVPolygon& aPairs);
void vSceneWriteUVPolygons(const CGCArray<CRUVPolygon>& aPolygons);
void vSceneWriteTimber(int nType);
void vSceneWritePlate(int nType);
void vSceneWriteJoist(bool bNegative);
void vSceneWriteNogginOffset(const CGPoint& ptOffset);

// Drops a polygon left half-written by a drawing cut short, so that the
// next object's first primitive starts clean.
void vSceneResetPending();

// The vertex stream's export side.
void vScenePolygonBegin(bool bNotPolygon);
void vScenePolygonVertex(const CGPoint& p);
void vScenePolygonEnd();
