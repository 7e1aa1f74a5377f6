// The developer dump's walk over the whole model and its clipboard
// category: which objects are asked, in which order, and that the trace
// target is left as it was.
#include "app/KapDoc.h"
#include "app/tests/TypedProbeClass.h"
#include "mainframe/MainFrame.h"
#include "platform/afx/ui/AfxWin.h"
#include "runtime/tests/RuntimeTestSupport.h"

#include <string>
#include <utility>
#include <vector>

namespace {

std::vector<std::pair<std::string, int>> g_aAsked;

class CKvTraceProbe : public CRObject
{
public:
    explicit CKvTraceProbe(const char* pszName, WORD nType = 0) : m_pszName(pszName), m_type(nType) {}
    CRuntimeClass* GetRuntimeClass() const override
    {
        return !m_type.m_strName.empty() ? const_cast<CRuntimeClass*>(&m_type.m_class) : CRObject::GetRuntimeClass();
    }
    void vDebugPrint(int nCategory) override { g_aAsked.emplace_back(m_pszName, nCategory); }
    const char* m_pszName;
    CTypedProbeClass m_type;
};

class KapDocDumpModelTest : public RuntimeDrivesTest
{
protected:
    void SetUp() override
    {
        RuntimeDrivesTest::SetUp();
        g_aAsked.clear();
    }
    CKapDoc m_doc;
};

TEST_F(KapDocDumpModelTest, OtherCategoriesAskEveryListInTheModelsOrder)
{
    CKvTraceProbe help("help line"), wall("wall"), mline("dimension line"), plane("plane"), text("text"),
        rich("rich text"), brace("brace"), first("drawing 1"), second("drawing 2"), background("background");
    m_doc.pGetBraceAr()->Add(&brace);
    m_doc.pGetTextAr()->Add(&text);
    m_doc.pGetRichTextAr()->Add(&rich);
    m_doc.pGetBackgroundList()->AddTail(&background);
    m_doc.pGetDrawingList(1)->AddTail(&second);
    m_doc.pGetDrawingList(0)->AddTail(&first);
    m_doc.pGetPlaneAr()->Add(&plane);
    m_doc.pGetMLineAr()->Add(&mline);
    m_doc.pGetWallAr()->Add(&wall);
    m_doc.pGetHelpLineAr()->Add(&help);

    for (int nCategory : {36, 42, 14})
    {
        g_aAsked.clear();
        m_doc.vDumpModel(2, nCategory);
        const std::vector<std::pair<std::string, int>> expected = {
            {"help line", nCategory},  {"wall", nCategory},      {"dimension line", nCategory},
            {"plane", nCategory},      {"drawing 1", nCategory}, {"drawing 2", nCategory},
            {"background", nCategory}, {"text", nCategory},      {"rich text", nCategory},
            {"brace", nCategory}};
        EXPECT_EQ(g_aAsked, expected) << nCategory;
    }
    // Category 5 asks nobody.
    g_aAsked.clear();
    m_doc.vDumpModel(2, 5);
    EXPECT_TRUE(g_aAsked.empty());

    for (CObArray* pArray : std::initializer_list<CObArray*>{m_doc.pGetBraceAr(), m_doc.pGetTextAr(), m_doc.pGetRichTextAr(),
                                                             m_doc.pGetPlaneAr(), m_doc.pGetMLineAr(), m_doc.pGetWallAr(),
                                                             m_doc.pGetHelpLineAr()})
        pArray->RemoveAll();
    for (CRDrawingObList* pList : {m_doc.pGetBackgroundList(), m_doc.pGetDrawingList(0), m_doc.pGetDrawingList(1)})
        pList->RemoveAll();
}

TEST_F(KapDocDumpModelTest, TheClipboardCategoryAsksOnlyItsDimensionLinesAndKeepsTheTarget)
{
    CWinApp app("KapDocDumpModelTest");
    CMainFrame frame;
    app.m_pMainWnd = &frame;
    frame.m_traceSettings.m_nUnit = 1;
    CKvTraceProbe line("clipboard line", 5), truss("clipboard truss", 4), wall("wall");
    m_doc.pGetWallAr()->Add(&wall);

    m_doc.vDumpModel(4, -2);
    EXPECT_TRUE(g_aAsked.empty()) << "an empty clipboard";
    frame.m_Clipboard.Add(&truss);
    frame.m_Clipboard.Add(&line);
    m_doc.vDumpModel(4, -2);
    EXPECT_EQ(g_aAsked, (std::vector<std::pair<std::string, int>>{{"clipboard line", -2}}));
    EXPECT_EQ(frame.m_traceSettings.m_nUnit, 1);

    // The walk sets the target only while it runs.
    g_aAsked.clear();
    m_doc.vDumpModel(2, 36);
    EXPECT_EQ(g_aAsked, (std::vector<std::pair<std::string, int>>{{"wall", 36}}));
    EXPECT_EQ(frame.m_traceSettings.m_nUnit, 1);

    frame.m_Clipboard.RemoveAll();
    m_doc.pGetWallAr()->RemoveAll();
    app.m_pMainWnd = nullptr;
}

} // namespace
