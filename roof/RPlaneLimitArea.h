// The keeper of a roof plane's boundary: it owns the plane's limit lines,
// which link themselves into a chain, and knows when that chain is closed.
#pragma once

#include "core/RObAr.h"
#include "core/RObject.h"
#include "roof/RPlaneLimitLine.h"

class CRRoofPlane;

class CRPlaneLimitArea : public CRObject
{
    DECLARE_SERIAL(CRPlaneLimitArea)
public:
    CRPlaneLimitArea() = default;
    ~CRPlaneLimitArea() override;

    // Line count, the lines' records, the locked flag as one byte. Reading
    // makes every line before any of them reads, so forward links resolve.
    void Serialize(CArchive& ar) override;

    short nGetCount() const { return (short)m_aLimitLines.GetSize(); }
    // Null for a negative index; past the end raises the invalid-argument error.
    CRPlaneLimitLine* pGetLine(short nIndex) const;
    // -2 for null, -1 for a line of no this area.
    short nIndexOf(const CRPlaneLimitLine* pLine) const;
    bool bHasLine(const CRPlaneLimitLine* pLine) const { return pLine != nullptr && nIndexOf(pLine) >= 0; }
    // Takes the line over as the last of the list.
    void vAppendLine(CRPlaneLimitLine* pLine);
    // Whether following the next links from the first line visits every
    // line once and comes back to it.
    bool bIsChainClosed() const;
    void vUpdateLocked() { m_bIsLocked = bIsChainClosed(); }

    CRObAr m_aLimitLines;
    int m_bIsLocked = 0;
    int m_bHoldSurfaces = 0;
    CRPlaneLimitLine* m_pNew = nullptr;
    CRRoofPlane* m_pMyParent = nullptr;

private:
    void vDeleteLines();
};
