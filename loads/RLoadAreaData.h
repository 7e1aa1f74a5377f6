#pragma once

#include "platform/afx/AfxColl.h"
#include "platform/afx/AfxString.h"
#include "platform/afx/AfxTempl.h"

// The load piece an area puts on one truss: stations in millimetres along
// the truss from the start of its extent line, line loads in newtons per
// metre. Equal stations with equal loads make a point load in newtons.
// Arrays keep pieces by value, so the record carries no virtual functions.
struct CRLoadAreaData
{
    double m_dStartStation = 0.0;
    double m_dEndStation = 0.0;
    double m_dStartLoad = 0.0;
    double m_dEndLoad = 0.0;
    int m_nLevel = 0;
    int m_nCase = 0;
    // Index of the area in the document's load-area list.
    int m_nSource = -1;

    // Stations and loads within 5, the same level and case: no change.
    bool bDiffers(const CRLoadAreaData& other) const;
    // The order in which a truss keeps its pieces.
    bool bIsBelow(const CRLoadAreaData& other) const;
    double dGetLoadAt(double dStation) const;
    bool bIsPointLoad() const { return m_dStartStation == m_dEndStation && m_dStartLoad == m_dEndLoad; }
    // One line of the "Area" list of the truss's design file.
    void vAppendText(const CString& strMark, CStringArray& aLines) const;
};
using CRLoadAreaDataAr = CArray<CRLoadAreaData, const CRLoadAreaData&>;
