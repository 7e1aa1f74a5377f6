// A wall 200 thick whose top stands at a given height: the wall plate that
// the height prompts of the roof commands offer. The document holds it as
// long as the object lives.
#pragma once

#include "app/KapDoc.h"
#include "walls/RWall.h"
#include "walls/RWallType.h"

#include <memory>

class CPlateWall
{
public:
    CPlateWall(CKapDoc& doc, const CGPoint& ptStart, const CGPoint& ptEnd, double dTop) : m_doc(doc)
    {
        CArray<double, double> aLayers;
        aLayers.Add(0.0);
        aLayers.Add(200.0);
        m_pType->vSetGeometry(200.0, aLayers, CRWallType::KIND_OUTER);
        m_pWall->vSetDefaults();
        m_pWall->pWallType = m_pType.get();
        m_pWall->PntStart = ptStart;
        m_pWall->PntEnd = ptEnd;
        for (short n = 0; n < 2; ++n)
            m_pWall->vSetZ(n, CRWall::LEVEL_UPPER, dTop);
        m_doc.pGetWallAr()->Add(m_pWall.get());
    }
    ~CPlateWall() { m_doc.pGetWallAr()->RemoveAll(); }
    CPlateWall(const CPlateWall&) = delete;
    CPlateWall& operator=(const CPlateWall&) = delete;

private:
    CKapDoc& m_doc;
    std::unique_ptr<CRWallType> m_pType = std::make_unique<CRWallType>();
    std::unique_ptr<CRWall> m_pWall = std::make_unique<CRWall>();
};
