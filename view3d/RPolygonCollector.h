// The texture coordinates of the faces drawn for one model object, polygon
// by polygon, kept for the scene export's UV lines. One collector serves the
// program.
#pragma once

#include "core/GCArray.h"
#include "platform/afx/AfxTempl.h"

struct CRUVPair
{
    double u = 0.0;
    double v = 0.0;
};

using CRUVPolygon = CArray<CRUVPair, const CRUVPair&>;

class CRPolygonCollector
{
public:
    CRUVPolygon m_aCurrent;
    CGCArray<CRUVPolygon> m_aClosed;
};

CRPolygonCollector* pGetPolygonCollector();

// Adds one pair to the current polygon.
void vCollectorPushUV(CRPolygonCollector* pCollector, double u, double v);
// Closes the current polygon when it holds any pairs.
void vCollectorEndPolygon(CRPolygonCollector* pCollector);
// A face drawn without texture: n zero pairs, closed at once.
void vCollectorPolygon(CRPolygonCollector* pCollector, short n);
// Hands the closed polygons on and empties the collector.
void vCollectorFlush(CRPolygonCollector* pCollector);
void vCollectorClear(CRPolygonCollector* pCollector);
