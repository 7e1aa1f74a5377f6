// What the properties pane shows for selected trusses and what an edited
// value does to the truss and the trusses of its mark.
#include <gtest/gtest.h>

#include "../../walls/tests/RWallTestSupport.h"
#include "core/RSelAr.h"
#include "project/RCommon.h"
#include "platform/winrt/Json.h"
#include "truss/Truss.h"
#include "walls/RPropertyJson.h"

#include <memory>
#include <vector>

namespace
{
// Builds trusses in the document's list, asks them for the JSON the pane shows, hands edited JSON
// back and checks which trusses changed. The list holds raw pointers while m_aOwned owns the
// trusses. The names and type indexes last offered sit in static state of CRTruss, so the type
// tests call Build before they read the list or edit a type by name. The end-value test at the
// bottom needs neither document nor fixture.
class TrussPropertiesTest : public WallDocTest
{
protected:
    void TearDown() override
    {
        // The derived member m_aOwned is destroyed before the inherited m_doc, so the list is
        // emptied first and never holds pointers to deleted trusses.
        m_doc.pGetTrussAr()->RemoveAll();
        WallDocTest::TearDown();
    }
    CRTruss* pAdd(const char* pszMark, int nFamily = 0)
    {
        m_aOwned.emplace_back(new CRTruss(&m_doc, nGetFlatTypeIndex(nFamily, 0)));
        CRTruss* p = m_aOwned.back().get();
        p->m_strMark = pszMark;
        p->m_dWidth = 45.0;
        p->m_nPlies = 1;
        m_doc.pGetTrussAr()->Add(p);
        return p;
    }
    // The first truss answers for the whole selection, so aSelected must not be empty. The caller
    // owns the returned object.
    std::unique_ptr<JsonObject> Build(std::initializer_list<CRTruss*> aSelected)
    {
        CRSelAr sel;
        for (CRTruss* p : aSelected)
            sel.Add(p);
        return std::unique_ptr<JsonObject>((*aSelected.begin())->GetProperties(&sel));
    }
    static JsonObject* pWith(const wchar_t* pszKey, double d)
    {
        auto* p = new JsonObject;
        kvpropjson::vSetNumber(*p, pszKey, d);
        return p;
    }
    std::vector<std::unique_ptr<CRTruss>> m_aOwned;
};
}

TEST_F(TrussPropertiesTest, AValueIsShownOnlyWhereTheSelectedTrussesAgree)
{
    CRTruss* a = pAdd("T1");
    CRTruss* b = pAdd("T2");
    auto o = Build({a, b});
    ASSERT_TRUE(o);
    // A key is left out where the trusses disagree: T1 against T2 drops the mark, while the width
    // of 45 on both stays.
    EXPECT_FALSE(o->HasKey(L"$VAR_LITTRA")) << "two marks";
    EXPECT_TRUE(o->HasKey(L"$VAR_WIDTH"));
    EXPECT_TRUE(o->HasKey(L"$VAR_TYPE_ARRAY"));
    EXPECT_FALSE(o->HasKey(L"$SHOW_LM"));
    // With the marks made equal the key returns, so it was the difference alone that removed it.
    b->m_strMark = "T1";
    EXPECT_TRUE(Build({a, b})->HasKey(L"$VAR_LITTRA"));
    CRSelAr none;
    // An empty selection answers null, not an empty object, so callers must test the pointer.
    EXPECT_EQ(a->GetProperties(&none), nullptr);
}

TEST_F(TrussPropertiesTest, AMetalWebJoistTellsWhetherItsEndTypesAgree)
{
    struct Case
    {
        const char* pszName;
        int nLeft, nRight;
        double dExpected;
    };
    const Case aCases[] = {{"equal end types", 2, 2, 1}, {"different end types", 2, 3, 0}};
    for (const Case& c : aCases)
    {
        CRTruss* p = pAdd("J1", 8);
        p->vSetEndType(0, c.nLeft);
        p->vSetEndType(1, c.nRight);
        CRTrussAr aNone;
        std::unique_ptr<JsonObject> o(p->BuildProperties(aNone, p, nullptr));
        double d = -1.0;
        ASSERT_TRUE(kvpropjson::bGetNumber(*o, L"$VAR_EST_RIGHTEQUALSLEFT", d)) << c.pszName;
        EXPECT_EQ(d, c.dExpected) << c.pszName;
        EXPECT_TRUE(o->HasKey(L"$SHOW_LM")) << c.pszName;
    }
}

TEST_F(TrussPropertiesTest, WidthGoesToTheWholeMarkPliesOnlyToTheEditedTruss)
{
    CRTruss* a = pAdd("T1");
    CRTruss* b = pAdd("T1");
    CRTruss* c = pAdd("T2");
    // The two edits lie on either side of the limit: 45.04 is 0.04 away from 45.0 and is ignored,
    // 45.06 is 0.06 away and is stored.
    a->vSetProperties(pWith(L"$VAR_WIDTH", 45.04));
    EXPECT_EQ(a->m_dWidth, 45.0) << "within 0.05 nothing changes";
    a->vSetProperties(pWith(L"$VAR_WIDTH", 45.06));
    EXPECT_EQ(a->m_dWidth, 45.06);
    EXPECT_EQ(b->m_dWidth, 45.06) << "the same mark follows";
    EXPECT_EQ(c->m_dWidth, 45.0);
    a->vSetProperties(pWith(L"$VAR_ANT", 2.0));
    EXPECT_EQ(a->m_nPlies, 2);
    EXPECT_EQ(b->m_nPlies, 1) << "plies are the edited truss's alone";
    // The text "50" is not converted to a number, so the width keeps the 45.06 of the earlier
    // edit.
    auto* pText = new JsonObject;
    kvpropjson::vSetString(*pText, L"$VAR_WIDTH", "50");
    a->vSetProperties(pText);
    EXPECT_EQ(a->m_dWidth, 45.06) << "a value of another kind is skipped";
}

TEST_F(TrussPropertiesTest, ALappedTopHatAtticRefusesSeveralPliesInAMultipleEdit)
{
    CRTruss* a = pAdd("T1");
    a->m_nAtticHat = 2;
    // A return of 0 means accepted. The refusal needs both the hat value 2 and more than one ply:
    // one ply passes here, and so do two plies once the hat value is 0.
    EXPECT_EQ(a->vSetMultiProperties(pWith(L"$VAR_ANT", 2.0)), 61959);
    EXPECT_EQ(a->vSetMultiProperties(pWith(L"$VAR_ANT", 1.0)), 0);
    a->m_nAtticHat = 0;
    EXPECT_EQ(a->vSetMultiProperties(pWith(L"$VAR_ANT", 2.0)), 0);
}

TEST_F(TrussPropertiesTest, TheChoiceListIsTheTypeListTheLastObjectOffered)
{
    CRTruss* a = pAdd("T1");
    auto o = Build({a});
    ASSERT_TRUE(o);
    const JsonArray aNames = o->GetNamedValue(L"$VAR_TYPE_ARRAY").GetArray();
    CUIntArray aIndexes;
    CStringArray aList;
    CRTruss::vCopyChoiceList(aIndexes, aList);
    ASSERT_GT(aList.GetSize(), 0);
    ASSERT_EQ(aIndexes.GetSize(), aList.GetSize());
    // The copied list has empty names where a type is not on offer, while the JSON array holds
    // only the offered ones. So n advances only on a filled name: places 0 and 2 of a list with a
    // gap at 1 match JSON entries 0 and 1.
    unsigned n = 0;
    for (INT_PTR i = 0; i < aList.GetSize(); ++i)
        if (!aList[i].IsEmpty())
            EXPECT_TRUE(JsonValue::CreateStringValue(aList[i]).GetString() == aNames.GetStringAt(n++)) << i;
    EXPECT_NE(aIndexes[0], aIndexes[aIndexes.GetSize() - 1]) << "each name with its own type";
    // Equal counts show that the JSON array has no names beyond those in the copied list.
    EXPECT_EQ(n, aNames.Size());
}

TEST_F(TrussPropertiesTest, ATypeChosenByNameGivesTheTrussAndItsMarkThatType)
{
    CRTruss* a = pAdd("T1");
    CRTruss* b = pAdd("T1");
    ASSERT_TRUE(Build({a}));
    CUIntArray aIndexes;
    CStringArray aNames;
    CRTruss::vCopyChoiceList(aIndexes, aNames);
    // A type listed after a type that is not on offer: its place is not its index.
    INT_PTR nChosen = -1;
    // The truss's present type is passed over too, as choosing it would let the checks below
    // succeed without any change.
    for (INT_PTR i = 0; i < aNames.GetSize() && nChosen < 0; ++i)
        if (!aNames[i].IsEmpty() && aIndexes[i] != UINT(i) && int(aIndexes[i]) != a->nGetTypeIndex())
            nChosen = i;
    ASSERT_GE(nChosen, 0);
    auto* pEdit = new JsonObject;
    kvpropjson::vSetString(*pEdit, L"$VAR_TYPE", aNames[nChosen]);
    a->vSetProperties(pEdit);
    EXPECT_EQ(a->nGetTypeIndex(), int(aIndexes[nChosen])) << aNames[nChosen];
    EXPECT_EQ(b->nGetTypeIndex(), int(aIndexes[nChosen]));
}

// A type name the last list did not offer, or an empty one, leaves the type
// of the truss and its mark as it was.
TEST_F(TrussPropertiesTest, ATypeNameNotOfferedChangesNothing)
{
    CRTruss* a = pAdd("T1");
    CRTruss* b = pAdd("T1");
    ASSERT_TRUE(Build({a}));
    const int nBefore = a->nGetTypeIndex();
    // The empty name matters because the choice list itself can contain empty entries, which must
    // not be matched as a type.
    for (const char* pszName : {"No such type", ""})
    {
        auto* pEdit = new JsonObject;
        kvpropjson::vSetString(*pEdit, L"$VAR_TYPE", pszName);
        a->vSetProperties(pEdit);
        EXPECT_EQ(a->nGetTypeIndex(), nBefore) << pszName;
        EXPECT_EQ(b->nGetTypeIndex(), nBefore) << pszName;
    }
}

TEST(TrussEndValues, OnlyAnEndOfDetail2KeepsItsValueUnlessTheProjectKeepsThemAll)
{
    struct Case
    {
        const char* pszName;
        BYTE bKeepAll;
        int nDetail0, nDetail1;
        double dExpected0, dExpected1;
    };
    // In the first case end 0 has detail 2 and keeps 40, while end 1 has detail 1 and its 60
    // becomes 0. In the second neither end has detail 2, so only the flag preserves the values.
    const Case aCases[] = {
        {"detail 2 keeps, another detail loses", 0, 2, 1, 40, 0},
        {"flag 2 keeps every value", 1, 1, 3, 40, 60},
    };
    for (const Case& c : aCases)
    {
        CRCommon common;
        common.vSetFlag(2, c.bKeepAll);
        CRTruss t;
        t.m_nEndDetail[0] = c.nDetail0;
        t.m_nEndDetail[1] = c.nDetail1;
        t.m_dEndValue[0] = 40.0;
        t.m_dEndValue[1] = 60.0;
        CRTruss::vClearUnusedEndValues(common, t);
        EXPECT_EQ(t.m_dEndValue[0], c.dExpected0) << c.pszName;
        EXPECT_EQ(t.m_dEndValue[1], c.dExpected1) << c.pszName;
    }
}
