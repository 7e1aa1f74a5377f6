// A stored reference to a roof plane, one of its surfaces or one of its
// limit lines, by their places in the project's roof plane array.
#pragma once

#include "core/RIndex.h"

class CRRoofPlaneIndex : public CRIndex
{
    DECLARE_SERIAL(CRRoofPlaneIndex)
public:
    CRRoofPlaneIndex() = default;
    CRRoofPlaneIndex(short nPlane, short nSurface, short nLine) : m_nPlane(nPlane), m_nSurface(nSurface), m_nLine(nLine) {}

    void vSet(short nPlane, short nSurface, short nLine)
    {
        m_nPlane = nPlane;
        m_nSurface = nSurface;
        m_nLine = nLine;
    }
    void vSetPlane(short nPlane) { m_nPlane = nPlane; }
    void vSetSurface(short nSurface) { m_nSurface = nSurface; }
    void vSetLine(short nLine) { m_nLine = nLine; }
    void vGet(short& nPlane, short& nSurface, short& nLine) const
    {
        nPlane = m_nPlane;
        nSurface = m_nSurface;
        nLine = m_nLine;
    }
    short nGetPlane() const { return m_nPlane; }
    short nGetSurface() const { return m_nSurface; }
    short nGetLine() const { return m_nLine; }

    // Plane, surface and line as 16 bits each; the base's kind and index
    // stay -1 and are not stored.
    void Serialize(CArchive& ar) override;
    // The surface or limit line of the active project, or null when the
    // reference no longer fits it.
    CObject* pGetObject() override;
    int nGetIndexKind() override { return 2; }

private:
    short m_nPlane = -1;
    short m_nSurface = -1;
    short m_nLine = -1;
};
