#include "views/ViewPortMapping.h"

#include "views/CassettePaperSpace.h"
#include "views/RModelViewPort.h"
#include "views/RViewTransform.h"

void vMapPnt(const CRViewTransform& source, CGPoint& ptOut, const CGPoint& ptWorld, const CRViewTransform& target)
{
    ptOut = source.ptTransfer(ptWorld, target);
}

CRModelViewPort* pFindViewPortAt(const CCassettePaperSpace& panel, int x, int y)
{
    // Only the plan and decking views show the model through a mapping of
    // their own; the profile and 3D views draw pictures of their own.
    const CGPoint p(double(x), double(y), 0.0);
    for (const CPanelObjectMap* pMap : {&panel.m_mapCassetteViewPorts, &panel.m_mapDeckingViewPorts})
        for (const auto& entry : *pMap)
            if (auto* pViewPort = dynamic_cast<CRModelViewPort*>(entry.second))
            {
                CGRect rcFrame = pViewPort->rcGetFrame();
                rcFrame.vNormalize();
                if (rcFrame.bIsInside(p))
                    return pViewPort;
            }
    return nullptr;
}
