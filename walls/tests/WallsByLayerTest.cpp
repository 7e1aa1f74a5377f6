// The walls a truss or any object finds on its storey, kept sorted by layer
// between asks: after every kind of change to the walls the answer is the one
// a scan of the wall list gives.
#include "walls/tests/RWallTestSupport.h"

#include "app/RUndoManager.h"
#include "core/tests/DocArchiveSupport.h"
#include "platform/afx/ui/AfxWin.h"
#include "platform/win32/WinSync.h"
#include "project/RCommon.h"
#include "walls/WallsByLayer.h"

#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace
{
// What a scan of the list finds: every object on the layer, or every object
// at all while storeys work together.
std::vector<CObject*> aScanned(const CObArray& aWalls, int nLayer, bool bAllLayers)
{
    std::vector<CObject*> aFound;
    for (INT_PTR i = 0; i < aWalls.GetSize(); ++i)
        if (auto* pObject = dynamic_cast<CRObject*>(aWalls.GetAt(i)))
            if (bAllLayers || pObject->nGetLayer() == nLayer)
                aFound.push_back(pObject);
    return aFound;
}

std::vector<CObject*> aHeld(const CObArray& a) { return std::vector<CObject*>(a.GetData(), a.GetData() + a.GetSize()); }

class WallsByLayerTest : public WallDocTest
{
protected:
    void SetUp() override
    {
        WallDocTest::SetUp();
        // The kept lists answer on the framework's thread only.
        m_pFrameworkThread = std::make_unique<CFrameworkThreadScope>();
    }
    void TearDown() override
    {
        m_pFrameworkThread.reset();
        for (CRWall* pWall : m_aTakenOut)
            delete pWall;
        for (CRWall* pWall : m_aGone)
            delete pWall;
        WallDocTest::TearDown();
    }

    std::unique_ptr<CFrameworkThreadScope> m_pFrameworkThread;
    std::vector<CRWall*> m_aTakenOut, m_aGone;
};
} // namespace

// A house of walls on four storeys, changed at random between asks in every
// way a user or a read changes walls; each ask of the document, through a
// truss, through any object and by layer number, and of a kept sorting of
// its own, gives what the scan gives, in order, also appended after what the
// caller's list already held.
TEST_F(WallsByLayerTest, EveryAskAfterEveryChangeFindsWhatAScanFinds)
{
    std::mt19937 random(69);
    auto nRandom = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); };
    const CObArray& aWalls = *m_doc.pGetWallAr();
    auto pAnyWall = [&]() -> CRWall* {
        return aWalls.GetSize() > 0 ? static_cast<CRWall*>(aWalls.GetAt(nRandom(int(aWalls.GetSize())))) : nullptr;
    };
    auto vAddOnLayer = [&] {
        const double x = nRandom(20) * 1000.0, y = nRandom(20) * 1000.0;
        // The document's types as they now stand: an undo reads them anew.
        CRWall* pWall = pAddWall(x, y, x + 1000.0 + nRandom(5000), y + nRandom(3) * 700.0,
                                 m_doc.pGetWallTypeAr()->GetAt(nRandom(2)));
        pWall->vSetLayer(nRandom(4));
    };
    for (int i = 0; i < 12; ++i)
        vAddOnLayer();
    // The walls taken out before a project is read anew name the types of
    // the project that was: they may not come back into it.
    auto vAfterRead = [&] {
        m_aGone.insert(m_aGone.end(), m_aTakenOut.begin(), m_aTakenOut.end());
        m_aTakenOut.clear();
    };
    CRUndoManager* pUndo = m_doc.pGetUndoManager();
    pUndo->m_bEnabled = 1;
    pUndo->m_nMax = 10;

    struct SChange
    {
        const char* pszName;
        std::function<void()> fn;
    };
    const SChange aChanges[] = {
        {"add", vAddOnLayer},
        {"take out",
         [&] {
             if (CRWall* pWall = pAnyWall())
             {
                 pWall->vRemove(&m_doc);
                 m_aTakenOut.push_back(pWall);
             }
         }},
        {"put back",
         [&] {
             if (!m_aTakenOut.empty())
             {
                 m_doc.pGetWallAr()->InsertAt(nRandom(int(aWalls.GetSize()) + 1), m_aTakenOut.back());
                 m_aTakenOut.pop_back();
             }
         }},
        {"move",
         [&] {
             if (CRWall* pWall = pAnyWall())
                 pWall->PntEnd = pWall->PntEnd + CGPoint(nRandom(700) - 350.0, nRandom(700) - 350.0);
         }},
        {"to another layer",
         [&] {
             if (CRWall* pWall = pAnyWall())
                 pWall->vSetLayer(nRandom(4));
         }},
        {"take another's properties",
         [&] {
             if (CRWall* pWall = pAnyWall(); CRWall* pOther = pAnyWall())
                 pWall->vCopy(pOther);
         }},
        {"swap two in the list",
         [&] {
             if (aWalls.GetSize() > 1)
                 std::swap(m_doc.pGetWallAr()->ElementAt(0), m_doc.pGetWallAr()->ElementAt(aWalls.GetSize() - 1));
         }},
        {"read one over another",
         [&] {
             CRWall* pFrom = pAnyWall();
             CRWall* pInto = pAnyWall();
             if (pFrom == nullptr)
                 return;
             std::vector<BYTE> aBytes = aStoreInDoc(m_doc, 589, [&](CArchive& ar) { pFrom->Serialize(ar); });
             bLoadFromDoc(m_doc, 589, aBytes, [&](CArchive& ar) { pInto->Serialize(ar); });
         }},
        {"storeys together", [&] { m_doc.pGetCommon()->vSetInt(164, 1 - m_doc.pGetCommon()->nGetInt(164)); }},
        {"undo step", [&] { pUndo->bStoreStep(32771, 0); }},
        {"undo", [&] { vAfterRead(); pUndo->vUndo(); }},
        {"redo", [&] { vAfterRead(); pUndo->vRedo(); }},
        {"nothing", [] {}},
    };
    // Given their layers once: a layer set at each ask would make every ask
    // sort the walls anew.
    CRTruss aTrusses[5];
    CRObject aOthers[5];
    for (int nLayer = 0; nLayer < 5; ++nLayer)
    {
        aTrusses[nLayer].vSetLayer(nLayer);
        aOthers[nLayer].vSetLayer(nLayer);
    }
    CRWallsByLayer kept;
    for (int nStep = 0; nStep < 600; ++nStep)
    {
        const SChange& change = aChanges[nRandom(int(std::size(aChanges)))];
        change.fn();
        const bool bAll = m_doc.pGetCommon()->nGetInt(164) != 0;
        for (int nLayer = 0; nLayer < 5; ++nLayer)
        {
            SCOPED_TRACE(std::string("step ") + std::to_string(nStep) + " after " + change.pszName + ", layer " +
                         std::to_string(nLayer));
            const std::vector<CObject*> aExpected = aScanned(aWalls, nLayer, bAll);
            CObArray aForTruss, aForObject, aByNumber, aKept;
            CRObject& before = aOthers[0];
            aByNumber.Add(&before);
            m_doc.vGetWallsForTruss(&aTrusses[nLayer], aForTruss);
            m_doc.vGetWallsOnLayerOf(&aOthers[nLayer], aForObject);
            m_doc.vGetWallsOnLayer(nLayer, aByNumber);
            EXPECT_EQ(aHeld(aForTruss), aExpected);
            EXPECT_EQ(aHeld(aForObject), aExpected);
            ASSERT_GT(aByNumber.GetSize(), 0);
            EXPECT_EQ(aByNumber[0], &before);
            aByNumber.RemoveAt(0);
            EXPECT_EQ(aHeld(aByNumber), aExpected);
            ASSERT_TRUE(kept.bAppend(aWalls, nLayer, bAll, aKept));
            EXPECT_EQ(aHeld(aKept), aExpected);
        }
    }
}

// Something other than a wall in the list may answer for its layer in its
// own way: the sorting does not answer for such a list, and the document's
// ask still finds what a scan finds.
TEST_F(WallsByLayerTest, AListHoldingAnythingButWallsIsScanned)
{
    CRWall* pWall = pAddWall(0.0, 0.0, 4000.0, 0.0);
    pWall->vSetLayer(2);
    CRObject other;
    other.vSetLayer(2);
    m_doc.pGetWallAr()->Add(&other);
    CRWallsByLayer kept;
    CObArray aKept, aAsked;
    EXPECT_FALSE(kept.bAppend(*m_doc.pGetWallAr(), 2, false, aKept));
    EXPECT_EQ(aKept.GetSize(), 0);
    m_doc.vGetWallsOnLayer(2, aAsked);
    EXPECT_EQ(aHeld(aAsked), (std::vector<CObject*>{pWall, &other}));
    m_doc.pGetWallAr()->RemoveAt(1);
}
