// A project's model as sorted lines of text, for comparing a project with
// the one its design script rebuilds: wall types, walls, roof planes with
// their heights, placed and list-only trusses, texts and drawing objects.
// Lengths are rounded to a tenth of a millimetre, so values that went
// through the script's two decimals compare equal. A text comes back from
// the script as a rich text, so both kinds are written as their content.
#pragma once

#include "app/KapDoc.h"
#include "core/RArc.h"
#include "core/RCircle.h"
#include "drawing/REllipse.h"
#include "drawing/RLine.h"
#include "drawing/RRectangle.h"
#include "drawing/RRichText.h"
#include "drawing/RText.h"
#include "roof/RPlaneLimitLine.h"
#include "roof/RRoofPlane.h"
#include "roof/RRoofSurface.h"
#include "truss/Truss.h"
#include "truss/TrussAr.h"
#include "trussdata/RBasicTruss.h"
#include "walls/RWall.h"
#include "walls/RWallAr.h"
#include "walls/RWallType.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace kvmodeltext
{
// Rounds to one decimal, so 1234.56 reads 1234.6. A small negative such as -0.04 rounds to minus
// zero, which would print as "-0.0"; since minus zero equals 0.0, the comparison swaps in a plain
// zero and both print alike.
inline std::string strNum(double d)
{
    char sz[64];
    const double dRounded = std::round(d * 10.0) / 10.0;
    std::snprintf(sz, sizeof sz, "%.1f", dRounded == 0.0 ? 0.0 : dRounded);
    return sz;
}

// Leaves out z, so two points that differ only in height read the same; strPnt3 is for places
// where the height counts.
inline std::string strPnt(const CGPoint& p) { return "(" + strNum(p.x) + "," + strNum(p.y) + ")"; }
inline std::string strPnt3(const CGPoint& p) { return "(" + strNum(p.x) + "," + strNum(p.y) + "," + strNum(p.z) + ")"; }

// Drops carriage returns, so that "a\r\nb" and "a\nb" compare equal. The line feed stays, and an
// entry may therefore span several lines of the final text.
inline std::string strText(const CString& str)
{
    std::string s = (LPCTSTR)str;
    s.erase(std::remove(s.begin(), s.end(), '\r'), s.end());
    return s;
}

// One roof plane: its outline in plan, and each surface with its pitch and
// kind and the heights of its outline's corners, corners sorted, so that
// a plane rebuilt from another first corner or turn reads the same.
inline std::string strPlane(CRRoofPlane& plane)
{
    CGPointArray aOutline;
    plane.vGetOutline(aOutline);
    std::vector<std::string> aCorners;
    for (INT_PTR i = 0; i < aOutline.GetSize(); ++i)
        aCorners.push_back(strPnt(aOutline[i]));
    std::sort(aCorners.begin(), aCorners.end());
    // unique removes equal neighbours only, so the sort has to come first. An outline that repeats
    // its first corner at the end gives the same list as one that does not: 0,0 10,0 10,10 0,0
    // leaves three corners.
    aCorners.erase(std::unique(aCorners.begin(), aCorners.end()), aCorners.end());
    std::string s = "plane outline";
    for (const std::string& c : aCorners)
        s += " " + c;
    std::vector<std::string> aSurfaces;
    for (int i = 0; i < plane.nGetSurfaceCount(); ++i)
    {
        CRRoofSurface* pSurface = plane.pGetSurface(i);
        // A slot without a surface adds nothing to the text, though the count includes it.
        if (pSurface == nullptr)
            continue;
        std::vector<std::string> aPnts;
        const CGPointArray& aPolygon = pSurface->pGetPolygon();
        for (INT_PTR k = 0; k < aPolygon.GetSize(); ++k)
        {
            // The polygon is a const reference and GetSurfacePnt works on the point it is given,
            // so it gets a copy.
            CGPoint p = aPolygon[k];
            pSurface->GetSurfacePnt(p);
            aPnts.push_back(strPnt3(p));
        }
        std::sort(aPnts.begin(), aPnts.end());
        aPnts.erase(std::unique(aPnts.begin(), aPnts.end()), aPnts.end());
        // The line break sits inside the string: a plane and its surfaces are one entry, and the
        // final sort of the model cannot tear them apart.
        std::string t = "\n  surface pitch " + strNum(pSurface->m_dPlaneAngle) + " kind "
                      + std::to_string(pSurface->nGetSurfaceKind()) + (pSurface->bIsVirtual() ? " virtual" : "")
                      + " clip " + std::to_string(pSurface->m_bClipConn);
        for (const std::string& p : aPnts)
            t += " " + p;
        aSurfaces.push_back(t);
    }
    // The order in which a plane keeps its surfaces does not count as a difference.
    std::sort(aSurfaces.begin(), aSurfaces.end());
    for (const std::string& t : aSurfaces)
        s += t;
    return s;
}

// Describes a truss by its kind. A list-only truss is known by its dimensions and quantity, with
// no position in the text, while a placed one shows its two end points, plies and level.
inline std::string strTruss(CRTruss& truss)
{
    // CRBasicTruss is asked for first, because each object here is a CRTruss already and would
    // otherwise get the text of a placed truss.
    if (auto* pBasic = dynamic_cast<CRBasicTruss*>(&truss))
        return "list-only truss " + strText(truss.m_strMark) + " type " + std::to_string(truss.m_nSystemFamily)
             + " quantity " + std::to_string(truss.m_nQuantity) + " span " + strNum(truss.m_dSysSpan) + " pitch "
             + strNum(truss.m_dSysPitchL) + "/" + strNum(truss.m_dSysPitchR) + " overhang "
             + strNum(truss.m_dSysOverhangL) + "/" + strNum(truss.m_dSysOverhangR) + " heel "
             + strNum(truss.m_dSysHeelHeightL) + "/" + strNum(truss.m_dSysHeelHeightR) + " fixed "
             + std::to_string(pBasic->m_nFixedCount);
    return "truss " + strText(truss.m_strMark) + " " + std::to_string(truss.m_Type.m_nFamily) + "/"
         + std::to_string(truss.m_Type.m_nVariant) + " " + strPnt(truss.m_Pnt[0]) + "-" + strPnt(truss.m_Pnt[1])
         + " width " + strNum(truss.m_dWidth) + " plies " + std::to_string(truss.m_nPlies) + " reference "
         + std::to_string(truss.m_nRefLine) + " level " + strNum(truss.m_dEndHeight[0]);
}

// Tries the classes one after another. A dynamic_cast also succeeds for a derived class, so a
// class must be tried before any base it has in this chain; keep that in mind when adding one.
inline std::string strDrawing(CObject* pObject)
{
    // Ratio and angles are small numbers, and strNum keeps one decimal: 0.52 would read 0.5.
    // Multiplied by 1000 it reads 520.0, which keeps four decimals of the original.
    if (auto* pEllipse = dynamic_cast<CREllipse*>(pObject))
        return "ellipse " + strPnt(pEllipse->m_pntCentre) + " major " + strPnt(pEllipse->m_vMajor) + " ratio "
             + strNum(pEllipse->dGetRatio() * 1000.0) + "/1000 from " + strNum(pEllipse->m_dStart * 1000.0)
             + " to " + strNum(pEllipse->m_dEnd * 1000.0);
    if (auto* pCircle = dynamic_cast<CRCircle*>(pObject))
        return "circle " + strPnt(pCircle->m_pntCentre) + " radius " + strNum(pCircle->m_dRadius);
    if (auto* pArc = dynamic_cast<CRArc*>(pObject))
        return "arc " + strPnt(pArc->m_ptStart) + "-" + strPnt(pArc->m_ptEnd) + " radius "
             + strNum(pArc->m_dSignedRadius) + " line type " + std::to_string(pArc->m_nLineType);
    if (auto* pLine = dynamic_cast<CRLine*>(pObject))
        return "line " + strPnt(pLine->m_ptStart) + "-" + strPnt(pLine->m_ptEnd) + " line type "
             + std::to_string(pLine->m_nLineType);
    // Other drawing objects show only their class name. A missing one is noticed in a comparison,
    // but a moved or resized one is not.
    if (auto* pObj = dynamic_cast<CRObject*>(pObject))
        return std::string("drawing object ") + pObj->GetRuntimeClass()->m_lpszClassName;
    return "unknown object";
}

// The sorted lines of the model of a project.
inline std::vector<std::string> aModelLines(CKapDoc& doc)
{
    std::vector<std::string> a;
    if (CRWallTypeAr* pTypes = doc.pGetWallTypeAr())
        for (INT_PTR i = 0; i < pTypes->GetSize(); ++i)
            if (auto* pType = dynamic_cast<CRWallType*>(pTypes->GetAt(i)))
            {
                // The layers follow in their stored order, unsorted, so two types with the same
                // layers in another order differ.
                std::string s = "wall type \"" + strText(pType->m_strName) + "\" kind " + std::to_string(pType->m_nKind)
                              + " width " + strNum(pType->m_dWidth) + " layers";
                for (INT_PTR k = 0; k < pType->m_arLayers.GetSize(); ++k)
                    s += " " + strNum(pType->m_arLayers[k]);
                a.push_back(s);
            }
    // A wall without a type gets an empty name instead of following a null pointer.
    for (INT_PTR i = 0; i < doc.pGetWallAr()->GetSize(); ++i)
        if (auto* pWall = dynamic_cast<CRWall*>(doc.pGetWallAr()->GetAt(i)))
            a.push_back("wall \"" + strText(pWall->pWallType != nullptr ? pWall->pWallType->m_strName : CString())
                        + "\" " + strPnt(pWall->PntStart) + "-" + strPnt(pWall->PntEnd) + " heights "
                        + strNum(pWall->dZ[0][0]) + "," + strNum(pWall->dZ[0][1]) + "," + strNum(pWall->dZ[1][0]) + ","
                        + strNum(pWall->dZ[1][1]) + " reference " + std::to_string(pWall->nRef) + " direction "
                        + std::to_string(pWall->nDir));
    if (CRRoofPlaneAr* pPlanes = doc.pGetRoofPlaneAr())
        for (INT_PTR i = 0; i < pPlanes->GetSize(); ++i)
            a.push_back(strPlane(*pPlanes->pGetPlane(i)));
    // The two arrays have different types. Both pointers are cast to CObArray so that the braced
    // list has a single element type and one loop can serve placed and list-only trusses.
    for (CObArray* pTrusses : {static_cast<CObArray*>(doc.pGetTrussAr()), static_cast<CObArray*>(doc.pGetBasicTrussAr())})
        for (INT_PTR i = 0; i < pTrusses->GetSize(); ++i)
            if (auto* pTruss = dynamic_cast<CRTruss*>(pTrusses->GetAt(i)))
                a.push_back(strTruss(*pTruss));
    for (INT_PTR i = 0; i < doc.pGetTextAr()->GetSize(); ++i)
        if (auto* pText = dynamic_cast<CRText*>(doc.pGetTextAr()->GetAt(i)))
            a.push_back("text \"" + strText(pText->strText) + "\" at " + strPnt(pText->Pnt) + " height "
                        + strNum(pText->dHeight) + " angle " + strNum(pText->dAngle));
    for (INT_PTR i = 0; i < doc.pGetRichTextAr()->GetSize(); ++i)
        if (auto* pRich = dynamic_cast<RichText*>(doc.pGetRichTextAr()->GetAt(i)))
        {
            // The content as the rich-text control reads it from the source.
            if (pRich->m_aLines.empty() && !pRich->m_strRtf.IsEmpty())
                pRich->vParseThroughControl(nullptr, AfxGetMainWnd());
            // The wording matches the entry for a plain text above, character for character. A
            // text "A" and a rich text with the content A at the same place, height and angle give
            // equal entries; changing one wording means changing the other.
            a.push_back("text \"" + strText(pRich->strGetPlainText()) + "\" at " + strPnt(pRich->m_ptAnchor)
                        + " height " + strNum(pRich->m_dHeight) + " angle " + strNum(pRich->m_dAngle));
        }
    // The array only borrows the project's objects: a CObArray does not delete its elements when
    // it goes out of scope.
    CObArray aDrawing;
    doc.vGetDrawingObjects(aDrawing);
    for (INT_PTR i = 0; i < aDrawing.GetSize(); ++i)
        a.push_back(strDrawing(aDrawing[i]));
    // Sorting makes the order of creation irrelevant. Duplicates stay, unlike the corners of a
    // plane, so two equal walls give two entries and losing one of them shows.
    std::sort(a.begin(), a.end());
    return a;
}

// Joins the entries into one string, each closed by a line feed, so that two projects can be
// compared in a single step. A model without entries gives an empty string.
inline std::string strModel(CKapDoc& doc)
{
    std::string s;
    for (const std::string& line : aModelLines(doc))
        s += line + "\n";
    return s;
}
} // namespace kvmodeltext
