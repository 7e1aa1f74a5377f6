// The wall macros' remembered dimensions and the module lines' settings
// travel with the project settings, and an emptied document is back at the
// macros' defaults.
#include <gtest/gtest.h>

#include "app/KapDoc.h"
#include "core/tests/DocArchiveSupport.h"
#include "drawing/RModuleLineSettings.h"
#include "mainframe/PrimitiveTypeAr.h"
#include "runtime/tests/RuntimeTestSupport.h"

namespace
{
// Both tests make a round trip: they change a setting in one document, store the project settings
// to bytes, load those into a second document and read the setting there. The values chosen differ
// from the defaults, so a setting that was not carried over shows.
class KapDocMacroRecordsTest : public RuntimeDrivesTest
{
protected:
    void SetUp() override
    {
        RuntimeDrivesTest::SetUp();
        vUseResourceLibrary();
    }
};
} // namespace

TEST_F(KapDocMacroRecordsTest, WallMacroDimensionsAreStoredAndForgottenWithTheContents)
{
    CKapDoc doc;
    CForcedDocScope forced(&doc);
    auto* pValues = doc.pGetWallMacroValues(0);
    ASSERT_NE(pValues, nullptr);
    // Emptied first, so that the record holds exactly the two values added next, whatever it held
    // before.
    pValues->RemoveAll();
    pValues->Add(12000.0);
    pValues->Add(6000.0);
    std::vector<BYTE> aBytes = aStoreInDoc(doc, 534, [&](CArchive& ar) { doc.vSerializeProjectSettings(ar, false); });

    CKapDoc loaded;
    CForcedDocScope forcedLoaded(&loaded);
    ASSERT_TRUE(bLoadFromDoc(loaded, 534, aBytes, [&](CArchive& ar) { loaded.vSerializeProjectSettings(ar, false); }));
    auto* pRead = loaded.pGetWallMacroValues(0);
    ASSERT_NE(pRead, nullptr);
    ASSERT_EQ(pRead->GetSize(), 2);
    EXPECT_DOUBLE_EQ(pRead->GetAt(0), 12000.0);
    EXPECT_DOUBLE_EQ(pRead->GetAt(1), 6000.0);

    // pRead is still used after this call: emptying resets the same record in place, from 12000
    // and 6000 to 16000 and 8000, and does not replace it.
    loaded.DeleteContents();
    ASSERT_EQ(pRead->GetSize(), 2);
    EXPECT_DOUBLE_EQ(pRead->GetAt(0), 16000.0) << "the rectangle's default";
    EXPECT_DOUBLE_EQ(pRead->GetAt(1), 8000.0);
}

// The module lines' settings travel with the project settings from format
// 306; a project of 305 keeps the defaults.
TEST_F(KapDocMacroRecordsTest, ModuleLineSettingsAreStoredFromFormat306)
{
    // The two formats on either side of the limit: 305 must come back as 2.5 and "A", 306 as the
    // stored 4.5 and "K".
    for (short nFormat : {short(305), short(306)})
    {
        SCOPED_TRACE(nFormat);
        CKapDoc doc;
        CForcedDocScope forced(&doc);
        doc.pGetModuleLineSettings()->m_dTextHeight = 4.5;
        doc.pGetModuleLineSettings()->m_strStartLetters = "K";
        std::vector<BYTE> aBytes =
            aStoreInDoc(doc, nFormat, [&](CArchive& ar) { doc.vSerializeProjectSettings(ar, false); });

        CKapDoc loaded;
        CForcedDocScope forcedLoaded(&loaded);
        ASSERT_TRUE(
            bLoadFromDoc(loaded, nFormat, aBytes, [&](CArchive& ar) { loaded.vSerializeProjectSettings(ar, false); }));
        EXPECT_DOUBLE_EQ(loaded.pGetModuleLineSettings()->m_dTextHeight, nFormat >= 306 ? 4.5 : 2.5);
        EXPECT_EQ(loaded.pGetModuleLineSettings()->m_strStartLetters, CString(nFormat >= 306 ? "K" : "A"));
    }
}
