// What the hip-end methods ask of the design-program side: support pairs,
// the rise of sloped supports, the surface a hip truss lies in and the pitch
// of a roof edge along a truss.
#pragma once

class CGPointArray;
class CKapDoc;
class CRRoofSurface;
class CRTruss;

// The rise of the highest sloped support over the supports on its high side.
double dGetSlopedSupportRise(const CGPointArray& aPnts);
CRRoofSurface* pGetHipSurface(CKapDoc* pDoc, CRTruss* pTruss);
// The highest end support height of the truss and the number of support points.
void vGetMaxSupportZ(CKapDoc* pDoc, CRTruss* pTruss, double& dMax, int& nCount);
// The largest pitch among the surfaces with an edge along the truss.
bool dGetParallelEdgePitch(CKapDoc* pDoc, CRTruss* pTruss, double& dPitch);
