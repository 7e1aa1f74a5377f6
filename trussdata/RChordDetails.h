// The member details the truss design program lists beside the member
// polygons of a design file: profiles, end chamfers, housings, holes and the
// openings the truss leaves free. The readers skip what they cannot use and
// never report anything.
#pragma once

#include "core/GCArray.h"
#include "platform/afx/AfxString.h"
#include "platform/afx/AfxTempl.h"

class CObArray;
class CRZolOpening;
struct CRDepthCut;
using CRHousing = CRDepthCut;

// One end chamfer of a member polygon's edge, in file order.
struct CRChamfer3D
{
    int m_nPolygon = 0;
    // Counted from 1 along the polygon outline.
    int m_nEdge = 0;
    double m_dFront = 0.0;
    double m_dBack = 0.0;
    bool m_bThird = false;
    double m_dThird = 0.0;
};

using CRChamfer3DArray = CArray<CRChamfer3D, const CRChamfer3D&>;
using CRHousingList = CArray<CRHousing*, CRHousing*>;
// Owns its openings.
using CRZolOpeningArray = CGCArray<CRZolOpening>;
// Polygon (or plate) number to text.
using CRNumberTextMap = CMap<int, int, CString, LPCTSTR>;

int nReadProfiles(LPCTSTR pszSection, LPCTSTR pszFile, CRNumberTextMap& mapProfiles);
void vReadChamfers(LPCTSTR pszSection, LPCTSTR pszFile, CRChamfer3DArray& aChamfers);
void vReadHousings(LPCTSTR pszSection, LPCTSTR pszFile, CRHousingList& aHousings);
// Gives each hole to the chord that its entry names, in chord-list order.
void vReadHoles(CObArray& aChords, LPCTSTR pszFile);
void vReadDesignOpenings(LPCTSTR pszFile, CRZolOpeningArray& aOpenings);
void vMirrorChamfers(CRChamfer3DArray& aChamfers);
void vDeleteHousingRecords(CRHousingList& aHousings);
// Polygon camber texts of the design file's section.
int nReadCambers(LPCTSTR pszSection, LPCTSTR pszFile, CRNumberTextMap& mapCambers);
