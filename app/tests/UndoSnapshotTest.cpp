// An undo step brings the project back exactly as it was: the trusses with
// their marks, types and groups, the openings and the infill sections with
// their members, also in a project that came as a viewer package.
#include "app/KapDoc.h"
#include "app/RUndoManager.h"
#include "drawing/RMLine.h"
#include "drawing/RMPoint.h"
#include "drawing/RWallDimensioning.h"
#include "floor/RInfillSection.h"
#include "core/GPointArray.h"
#include "core/RObAr.h"
#include "loads/RLoadArea.h"
#include "platform/win32/WinPath.h"
#include "runtime/tests/DriverTestSupport.h"
#include "truss/Truss.h"
#include "truss/TrussAr.h"
#include "trussedit/WallGeometry.h"
#include "walls/ROpening.h"
#include "walls/RWall.h"
#include "walls/RWallAr.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <sstream>
#include <string>

namespace kv_undosnapshottest
{
constexpr UINT nDrawOpening = 33040;
constexpr int nTrussStage = 8;

CString strInstalled(const char* pszRelative)
{
    const std::filesystem::path path = std::filesystem::current_path() / pszRelative;
    return KvToProgramPath(path.string().c_str()).c_str();
}

// The model as a user compares it, to the millimetre.
std::string strModel(CKapDoc& doc)
{
    std::ostringstream s;
    CRTrussAr* pTrusses = doc.pGetTrussAr();
    for (INT_PTR i = 0; i < pTrusses->GetSize(); ++i)
    {
        CRTruss* p = pTrusses->pGetTruss(i);
        s << "truss " << (LPCTSTR)p->m_strMark << " group '" << (LPCTSTR)p->m_strGroup << "' type "
          << p->m_Type.m_nFamily << "," << p->m_Type.m_nVariant << " at " << std::lround(p->pGetPnt(0)->x) << ","
          << std::lround(p->pGetPnt(0)->y) << " " << std::lround(p->pGetPnt(1)->x) << ","
          << std::lround(p->pGetPnt(1)->y) << " linked";
        for (short e = 0; e < 2; ++e)
            s << " " << iFindInArray(*pTrusses, p->pGetEndObject(e));
        s << "\n";
    }
    CRObAr* pOpenings = doc.pGetOpeningAr();
    for (INT_PTR i = 0; i < pOpenings->GetSize(); ++i)
    {
        auto* p = static_cast<CROpening*>(pOpenings->GetAt(i));
        s << "opening " << std::lround(p->dGetWidth()) << "x" << std::lround(p->dGetHeight()) << " mode "
          << p->nGetIntersectMode() << "\n";
    }
    CPBaseAr<CRInfillSection*> aSections;
    vGetInfillSectionsOfTrusses(*pTrusses, aSections);
    for (INT_PTR i = 0; i < aSections.GetSize(); ++i)
    {
        CRInfillSection* p = aSections[i];
        s << "section " << iFindInArray(*pTrusses, p->m_pProfileTruss) << "-"
          << iFindInArray(*pTrusses, p->m_pSecondTruss) << " members";
        for (INT_PTR k = 0; k < p->m_arMembers.GetSize(); ++k)
            s << " " << iFindInArray(*pTrusses, p->m_arMembers.GetAt(k));
        s << " spacing " << std::lround(p->m_dSpacing) << " binder " << p->m_nBinderLevel << "\n";
    }
    return s.str();
}

// What the opening command does once the opening dialog and the infill
// sheet were confirmed; the opening is kept unless the edit is cancelled.
void vApplyOpening(CKapDoc& doc, double x, double y, bool bKeep)
{
    doc.vStoreUndoStep(nDrawOpening, 0);
    auto* pOpening = new CROpening(CGPoint(x, y, 0.0), 0.0);
    pOpening->vSetWidth(1000.0);
    pOpening->vSetHeight(1000.0);
    pOpening->vMakeOutline();
    pOpening->vApply(&doc);
    ASSERT_NE(pOpening->pGetInfillSection(&doc), nullptr) << "the opening makes an infill section";
    if (!bKeep)
    {
        // Cancelled: the step recorded before goes back, as Undo does.
        delete pOpening;
        doc.OnEditUndo();
        doc.vStoreUndoStep(nDrawOpening, 0);
        doc.vDiscardUndoStep();
        doc.vUpdateModel(2047);
        return;
    }
    pOpening->vAdd(&doc);
    doc.vUpdateModel(nTrussStage);
}

class UndoSnapshot : public RuntimeDriverTest
{
};

struct SCase
{
    const char* pszName;
    // Changes the model after the first opening; the model must then be as
    // the first opening left it.
    std::function<void(CKapDoc&)> change;
};

TEST_F(UndoSnapshot, OpeningsWithInfillComeBackAsTheyWere)
{
    const SCase aCases[] = {
        {"undo and redo the opening",
         [](CKapDoc& doc) {
             doc.OnEditUndo();
             doc.OnEditRedo();
         }},
        {"a second opening cancelled in its infill sheet",
         [](CKapDoc& doc) { vApplyOpening(doc, 6100.0, 1000.0, false); }},
    };
    for (const SCase& c : aCases)
    {
        SCOPED_TRACE(c.pszName);
        CKapDoc doc;
        ASSERT_TRUE(doc.OnOpenDocument(strInstalled("samples/gable.kqv")));
        ASSERT_TRUE(doc.bViewerFile) << "the sample is a viewer package";
        vSetForcedDoc(&doc);
        doc.pGetUndoManager()->m_bEnabled = 1;
        // Infill members are laid out beside trusses that wait for a design.
        for (INT_PTR i = 0; i < doc.pGetTrussAr()->GetSize(); ++i)
            doc.pGetTrussAr()->pGetTruss(i)->m_nDesignState = 1;
        const std::string strBefore = strModel(doc);

        vApplyOpening(doc, 3100.0, 1000.0, true);
        const std::string strAfter = strModel(doc);
        ASSERT_NE(strAfter.find("type 5,"), std::string::npos) << "the section has infill members\n" << strAfter;

        c.change(doc);
        EXPECT_EQ(strModel(doc), strAfter);
        doc.OnEditUndo();
        EXPECT_EQ(strModel(doc), strBefore) << "undo goes back to the project before the first opening";
        vSetForcedDoc(nullptr);
    }
}
// Chain lines on the walls keep their measure points through the project's
// stored form: a step recorded with them reads back whole.
TEST_F(UndoSnapshot, ChainLinesOnTheWallsComeBackWithTheirMeasurePoints)
{
    CKapDoc doc;
    ASSERT_TRUE(doc.OnOpenDocument(strInstalled("samples/gable.kqv")));
    vSetForcedDoc(&doc);
    doc.pGetUndoManager()->m_bEnabled = 1;
    CObArray aWalls;
    CRWallAr* pAll = doc.pGetWallAr();
    for (INT_PTR i = 0; i < pAll->GetSize(); ++i)
        if (auto* pWall = static_cast<CRWall*>(pAll->GetAt(i)); pWall->bIsOuterWall())
            aWalls.Add(pWall);
    CArray<CRWallAr*, CRWallAr*> aChains;
    vGroupWallChains(aWalls, aChains);
    CObArray aLines;
    for (INT_PTR i = 0; i < aChains.GetSize(); ++i)
    {
        vDimensionWalls(*aChains[i], aLines);
        delete aChains[i];
    }
    for (INT_PTR i = 0; i < aLines.GetSize(); ++i)
        doc.pGetMLineAr()->Add(aLines[i]);
    auto strPoints = [&doc] {
        std::ostringstream s;
        for (INT_PTR i = 0; i < doc.pGetMLineAr()->GetSize(); ++i)
        {
            auto* pLine = static_cast<CRMLine*>(doc.pGetMLineAr()->GetAt(i));
            for (INT_PTR k = 0; k < pLine->m_MPointAr.GetSize(); ++k)
            {
                CGPoint p;
                static_cast<CRMPoint*>(pLine->m_MPointAr.GetAt(k))->vGetPnt(p);
                s << std::lround(p.x) << "," << std::lround(p.y) << " ";
            }
            s << "\n";
        }
        return s.str();
    };
    const std::string strBefore = strPoints();
    ASSERT_GT(doc.pGetMLineAr()->GetSize(), 0) << "the outer walls are dimensioned";
    doc.vStoreUndoStep(32995, 0);
    doc.OnEditUndo();
    EXPECT_EQ(strPoints(), strBefore);
    vSetForcedDoc(nullptr);
}

// The trusses a load area leaves out are part of the step: Undo and Redo
// bring back exactly those, at once, not only after some later edit.
TEST_F(UndoSnapshot, TheTrussesALoadAreaLeavesOutComeBackWithUndoAndRedo)
{
    constexpr UINT nExclude = 33269;
    constexpr UINT nIncludeAll = 33270;
    constexpr int nLoadAreaStage = 8;
    // The excluded trusses as indexes of the project's trusses; "-" without an area.
    auto strExcluded = [](CKapDoc& doc) {
        CRObAr* pAreas = doc.pGetLoadAreaAr();
        if (pAreas->GetSize() == 0)
            return std::string("-");
        auto* pArea = static_cast<CRLoadArea*>(pAreas->GetAt(0));
        std::ostringstream s;
        CRTrussAr aCovered;
        pArea->vGetCoveredTrusses(aCovered);
        s << "covers " << aCovered.GetSize() << " leaves out";
        for (INT_PTR i = 0; i < doc.pGetTrussAr()->GetSize(); ++i)
            if (pArea->bIsExcluded(doc.pGetTrussAr()->pGetTruss(i)))
                s << " " << i;
        return s.str();
    };
    CKapDoc doc;
    ASSERT_TRUE(doc.OnOpenDocument(strInstalled("samples/gable.kqv")));
    vSetForcedDoc(&doc);
    doc.pGetUndoManager()->m_bEnabled = 1;
    CGPointArray aCorners;
    for (const CGPoint& p : {CGPoint(5100, 1500), CGPoint(7300, 1500), CGPoint(7300, 4500), CGPoint(5100, 4500)})
        aCorners.Add(p);
    auto* pArea = new CRLoadArea(&doc, aCorners);
    pArea->vAdd(&doc);
    doc.vUpdateModel(nLoadAreaStage);
    CRTrussAr aCovered;
    pArea->vGetCoveredTrusses(aCovered);
    ASSERT_GE(aCovered.GetSize(), 2) << "the area lies over trusses";
    const std::string strNone = strExcluded(doc);

    doc.vStoreUndoStep(nExclude, 0);
    pArea->vExcludeTruss(aCovered.pGetTruss(1));
    doc.vUpdateModel(nLoadAreaStage);
    const std::string strOneOut = strExcluded(doc);
    ASSERT_NE(strOneOut, strNone);

    doc.vStoreUndoStep(nIncludeAll, 0);
    static_cast<CRLoadArea*>(doc.pGetLoadAreaAr()->GetAt(0))->vIncludeAllTrusses();
    doc.vUpdateModel(nLoadAreaStage);
    EXPECT_EQ(strExcluded(doc), strNone);

    doc.OnEditUndo();
    EXPECT_EQ(strExcluded(doc), strOneOut) << "Undo of Include all trusses";
    doc.OnEditUndo();
    EXPECT_EQ(strExcluded(doc), strNone) << "Undo of Exclude trusses";
    doc.OnEditRedo();
    EXPECT_EQ(strExcluded(doc), strOneOut) << "Redo of Exclude trusses";
    vSetForcedDoc(nullptr);
}

// The trusses by identity: marks, places and what each end is linked to,
// whatever empty slots the list holds.
std::string strTrussesByMark(CKapDoc& doc)
{
    std::ostringstream s;
    CRTrussAr* pTrusses = doc.pGetTrussAr();
    for (INT_PTR i = 0; i < pTrusses->GetSize(); ++i)
    {
        CRTruss* p = pTrusses->pGetTruss(i);
        if (p == nullptr)
            continue;
        s << (LPCTSTR)p->m_strMark << " at " << std::lround(p->pGetPnt(0)->x) << "," << std::lround(p->pGetPnt(0)->y)
          << " " << std::lround(p->pGetPnt(1)->x) << "," << std::lround(p->pGetPnt(1)->y) << " ends";
        for (short e = 0; e < 2; ++e)
        {
            auto* pEnd = dynamic_cast<CRTruss*>(p->pGetEndObject(e));
            s << " " << (pEnd != nullptr ? std::string(pEnd->m_strMark) + "@" + std::to_string(std::lround(pEnd->pGetPnt(0)->x)) : "-");
        }
        s << "\n";
    }
    return s.str();
}

bool bHasEmptySlot(CKapDoc& doc)
{
    for (INT_PTR i = 0; i < doc.pGetTrussAr()->GetSize(); ++i)
        if (doc.pGetTrussAr()->GetAt(i) == nullptr)
            return true;
    return false;
}

// A truss taken away and an empty slot in the list: the step recorded over
// them and the saved file hold every other truss with its links, and no
// empty entry that a reader would refuse.
TEST_F(UndoSnapshot, ARemovedTrussAndAnEmptySlotComeBackWholeFromAStepAndFromTheSavedFile)
{
    constexpr UINT nDelete = 57632;
    CKapDoc doc;
    ASSERT_TRUE(doc.OnOpenDocument(strInstalled("samples/gable.kqv")));
    vSetForcedDoc(&doc);
    doc.pGetUndoManager()->m_bEnabled = 1;
    CRTrussAr* pTrusses = doc.pGetTrussAr();
    ASSERT_GE(pTrusses->GetSize(), 3);
    const std::string strWhole = strTrussesByMark(doc);

    doc.vStoreUndoStep(nDelete, 0);
    CObArray aGone;
    aGone.Add(pTrusses->GetAt(1));
    doc.vDeleteObjects(aGone);
    pTrusses->InsertAt(1, static_cast<CObject*>(nullptr));
    const std::string strRemoved = strTrussesByMark(doc);
    ASSERT_NE(strRemoved, strWhole);

    doc.OnEditUndo();
    EXPECT_EQ(strTrussesByMark(doc), strWhole) << "Undo brings the removed truss back";
    doc.OnEditRedo();
    EXPECT_EQ(strTrussesByMark(doc), strRemoved) << "Redo takes it away again and keeps the others";
    EXPECT_FALSE(bHasEmptySlot(doc));

    pTrusses->InsertAt(0, static_cast<CObject*>(nullptr));
    const std::filesystem::path folder = DrivePath("c/saved");
    std::filesystem::create_directories(folder);
    ASSERT_TRUE(doc.CDocument::OnSaveDocument("C:\\saved\\Removed.kqp"));
    ASSERT_FALSE(doc.bSerializeFailed());
    EXPECT_FALSE(bHasEmptySlot(doc)) << "the list closes up when it is written";
    vSetForcedDoc(nullptr);

    CKapDoc back;
    vSetForcedDoc(&back);
    ASSERT_TRUE(back.CDocument::OnOpenDocument("C:\\saved\\Removed.kqp"));
    EXPECT_FALSE(back.bSerializeFailed()) << "the file reads without the damaged-project message";
    EXPECT_EQ(strTrussesByMark(back), strRemoved);
    EXPECT_FALSE(bHasEmptySlot(back));
    vSetForcedDoc(nullptr);
}
} // namespace kv_undosnapshottest
