// The document's commands on background objects: which objects the layer
// rule lets them take, what becomes of the objects and their layers, and the
// file name the DXF save offers.
#include "app/KapDoc.h"
#include "core/RSelAr.h"
#include "drawing/RLine.h"
#include "drawing/RMLine.h"
#include "project/RLayers.h"
#include "runtime/tests/DriverTestSupport.h"

#include <string>

namespace {

class KapDocBackgroundTest : public RuntimeDriverTest
{
protected:
    void SetUp() override
    {
        RuntimeDriverTest::SetUp();
        CRLayers& layers = *m_doc.pGetLayers();
        // Every visible layer shows, not only the current one.
        layers.vSetCurrentOnly(false);
        layers.vSetLayer(1, "Survey", true, true);
        layers.vSetLayer(2, "Hidden", false, true);
    }
    void TearDown() override
    {
        m_doc.DeleteContents();
        RuntimeDriverTest::TearDown();
    }

    CRLine* pAddBackgroundLine(int nLayer)
    {
        auto* pLine = new CRLine;
        pLine->m_nLayer = nLayer;
        m_doc.pGetBackgroundList()->AddTail(pLine);
        return pLine;
    }
    CRMLine* pAddBackgroundMLine(int nLayer)
    {
        auto* pLine = new CRMLine;
        pLine->m_nLayer = nLayer;
        m_doc.pGetBackgroundMLineAr()->Add(pLine);
        return pLine;
    }
    static bool bInList(CRDrawingObList& lst, const CObject* pObject)
    {
        for (POSITION pos = lst.GetHeadPosition(); pos != nullptr;)
            if (lst.GetNext(pos) == pObject)
                return true;
        return false;
    }

    CKapDoc m_doc;
};

TEST_F(KapDocBackgroundTest, SelectTakesOnlyObjectsOfShownBackgroundLayers)
{
    CRLine* pShown = pAddBackgroundLine(1);
    pAddBackgroundLine(2);
    CRMLine* pShownMLine = pAddBackgroundMLine(1);
    pAddBackgroundMLine(2);
    m_doc.pGetSelection()->Add(&m_doc);

    m_doc.OnSelectBackground();
    CRSelAr& sel = *m_doc.pGetSelection();
    ASSERT_EQ(sel.GetSize(), 2);
    EXPECT_EQ(sel.GetAt(0), pShown);
    EXPECT_EQ(sel.GetAt(1), pShownMLine);
    sel.RemoveAll();
}

TEST_F(KapDocBackgroundTest, SelectDuringTheAreaToolGivesTheMoveThePlainObjects)
{
    CRLine* pShown = pAddBackgroundLine(1);
    CRLine line;
    auto* pPoints = new CRSelPntAr;
    vAddSelPnt(*pPoints, &line, 0);
    m_doc.vSetSelection(pPoints);

    m_doc.OnSelectBackground();
    CRSelAr& sel = *m_doc.pGetSelection();
    EXPECT_FALSE(sel.IsKindOf(RUNTIME_CLASS(CRSelPntAr)));
    ASSERT_EQ(sel.GetSize(), 1);
    EXPECT_EQ(sel.pGetObject(0), pShown);
    sel.RemoveAll();
}

TEST_F(KapDocBackgroundTest, DeleteTakesTheShownObjectsAndTheirLayersAndMarksTheProjectModified)
{
    pAddBackgroundLine(1);
    CRLine* pHidden = pAddBackgroundLine(2);
    pAddBackgroundMLine(1);
    m_doc.SetModifiedFlag(FALSE);

    m_doc.OnDeleteBackground();
    EXPECT_EQ(m_doc.pGetBackgroundList()->GetCount(), 1);
    EXPECT_TRUE(bInList(*m_doc.pGetBackgroundList(), pHidden));
    EXPECT_EQ(m_doc.pGetBackgroundMLineAr()->GetSize(), 0);
    EXPECT_EQ(m_doc.pGetLayers()->nFindLayer("Survey", 2), -1);
    EXPECT_NE(m_doc.pGetLayers()->nFindLayer("Hidden", 2), -1);
    // Closing must ask to save, or the deletion is lost.
    EXPECT_TRUE(m_doc.IsModified());
    EXPECT_TRUE(m_doc.bHasBackground());

    // With nothing shown left to delete, nothing changes.
    m_doc.SetModifiedFlag(FALSE);
    m_doc.OnDeleteBackground();
    EXPECT_EQ(m_doc.pGetBackgroundList()->GetCount(), 1);
    EXPECT_FALSE(m_doc.IsModified());
}

TEST_F(KapDocBackgroundTest, ConvertMovesObjectsOntoANormalLayerOfTheSameName)
{
    struct Row
    {
        const char* pszName;
        bool bNormalExists;
    };
    for (const Row& row : {Row{"an existing normal layer takes them", true}, Row{"a normal layer is made", false}})
    {
        SCOPED_TRACE(row.pszName);
        CRLayers& layers = *m_doc.pGetLayers();
        layers.vSetLayer(1, "Survey", true, true);
        const int nNormal = row.bNormalExists ? 7 : -1;
        if (row.bNormalExists)
            layers.vSetLayer(nNormal, "Survey", true, false);
        CRLine* pLine = pAddBackgroundLine(1);
        CRLine* pHidden = pAddBackgroundLine(2);
        CRMLine* pMLine = pAddBackgroundMLine(1);
        m_doc.SetModifiedFlag(FALSE);

        m_doc.OnConvertBackground();
        const int nNew = layers.nFindLayer("Survey", 0);
        ASSERT_NE(nNew, -1);
        if (row.bNormalExists)
            EXPECT_EQ(nNew, nNormal);
        EXPECT_EQ(pLine->nGetLayer(), nNew);
        EXPECT_EQ(pMLine->nGetLayer(), nNew);
        // The background layer goes either way; the hidden one stays.
        EXPECT_EQ(layers.nFindLayer("Survey", 1), -1);
        EXPECT_TRUE(bInList(*m_doc.pGetBackgroundList(), pHidden));
        EXPECT_FALSE(bInList(*m_doc.pGetBackgroundList(), pLine));
        EXPECT_EQ(m_doc.pGetBackgroundMLineAr()->GetSize(), 0);
        EXPECT_TRUE(m_doc.IsModified());
        // With no plan window open the document takes no drawing object (it
        // adds through the active view), so the moved line is the test's.
        EXPECT_FALSE(bInList(*m_doc.pGetDrawingList(0), pLine));
        delete pLine;
        m_doc.DeleteContents();
        layers.bRemoveLayer(nNew);
        layers.vSetLayer(2, "Hidden", false, true);
    }
}

TEST_F(KapDocBackgroundTest, TheDxfSaveOffersThePlainTitleInLowerCase)
{
    // A composed title carries the design code and, for a viewer package,
    // the read-only mark; neither belongs in a file name.
    const struct
    {
        const char* pszTitle;
        bool bComposed;
        bool bReadOnly;
        const char* pszOffered;
    } rows[] = {
        {"House.kqp", false, false, "house.dxf"},
        {"Barn Two*", false, false, "barn two.dxf"},
        {"Loft", false, false, "loft.dxf"},
        {"Loft", true, false, "loft.dxf"},
        {"Gable", true, true, "gable.dxf"},
        {"Shed (Read Only)", false, false, "shed (read only).dxf"},
    };
    for (const auto& row : rows)
    {
        m_doc.m_bWritable = row.bReadOnly ? 0 : 1;
        m_doc.vComposeTitle(row.pszTitle, !row.bComposed);
        EXPECT_EQ(std::string(m_doc.strGetDxfSaveName()), row.pszOffered) << row.pszTitle << " " << row.bReadOnly;
    }
    m_doc.m_bWritable = 1;
}

} // namespace
