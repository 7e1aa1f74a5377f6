// What every properties pane shares: the properties text it is navigated
// with, the fill on its Loaded event, and reporting its edits through the
// frame it is shown in.
#pragma once

#include "platform/winrt/Json.h"
#include "platform/winrt/WinRtXaml.h"
#include "xamlcontrols/QelBrelXamlControls.h"
#include "xamlcontrols/XamlPage.h"

namespace QelBrelXamlControls {

class CPropertiesPane : public CXamlControl, public IKvNavigationPage
{
public:
    void OnNavigatedTo(const KvNavigationParameter& parameter) override;
    const JsonObject& Properties() const { return m_properties; }
    bool bLoaded() const { return m_bLoaded; }
    int nTypeId() const { return m_nTypeId; }

protected:
    struct ElementSpec
    {
        const wchar_t* pszName;
        KvXamlKind kind;
    };
    CPropertiesPane() : CXamlControl(KvXamlKind::Page) {}
    // Loads the markup, runs FillControls on the page's Loaded event and
    // keeps the named elements the code uses (a missing one, or one of
    // another kind, fails the construction).
    void vLoadPaneMarkup(const std::wstring& strShortName, std::map<std::wstring, Handler> handlers,
                         std::initializer_list<ElementSpec> elements);
    virtual void FillControls() = 0;
    // Writes the controls into the properties and returns their text.
    virtual std::wstring BuildResultJson() = 0;
    // Sends the whole properties to the frame once the fill is done.
    virtual void ReportChanges();
    IKapPropertiesPaneFrame* pPaneFrame() const;
    void vReleaseFocus();
    // A kept element by name; null for a name the pane did not keep.
    IKvXamlElement* el(const wchar_t* pszName) const;
    // The count text "(n)" and the type id from the common keys.
    void vFillCommonKeys(const wchar_t* pszTitle, const wchar_t* pszCount, bool bEmptyTitle);

    JsonObject m_properties;
    bool m_bLoaded = false;
    int m_nTypeId = 0;

private:
    std::map<std::wstring, CElementRef> m_elements;
};

// The text of a combo box entry.
std::wstring strEntry(const IKvXamlElement* pItem);
// Selects the entry with the text, none when no entry has it.
void vSelectText(IKvXamlElement* pBox, const std::wstring& strText);
// Replaces the entries by text entries, one per string of the array in its
// order (other elements skipped).
void vFillTextEntries(IKvXamlElement* pBox, const JsonArray& aTexts);
// A number box's text, typed as a user types it: the box reads its value
// from the text (no value when the text is no number).
void vSetNumberBoxText(IKvXamlElement* pBox, const std::wstring& strText);
// Runs fn with the loaded flag cleared, as handlers do while they move a
// control themselves.
class CQuietChange
{
public:
    explicit CQuietChange(bool& bLoaded) : m_bLoaded(bLoaded), m_bSaved(bLoaded) { m_bLoaded = false; }
    ~CQuietChange() { m_bLoaded = m_bSaved; }
    CQuietChange(const CQuietChange&) = delete;
    CQuietChange& operator=(const CQuietChange&) = delete;

private:
    bool& m_bLoaded;
    bool m_bSaved;
};

// The end details of metal-web joists: a left and a right entry and a box
// saying the right end equals the left, mixed (no value) when the selected
// members differ. The host codes the box 0 (differ), 1 (equal) or 2 (mixed).
int nRightEqualsLeftCode(const IKvXamlElement* pBox);
// Shows the host's code in the box (other codes leave it) and lets the
// right entry be chosen unless it follows the left.
void vShowRightEqualsLeft(IKvXamlElement* pBox, IKvXamlElement* pRight, long long nCode);
// The right entry follows the left while the box is ticked and is free
// otherwise; a mixed box leaves both. The copy runs with the loaded flag
// cleared. True when the right entry changed.
bool bRightFollowsLeft(IKvXamlElement* pBox, IKvXamlElement* pLeft, IKvXamlElement* pRight, bool& bLoaded);

class KapWallPropertiesPane : public CPropertiesPane, public IKapWallPropertiesPane
{
public:
    KapWallPropertiesPane();
    void OnNumberValueChanged(IKvXamlElement* pSender, KvXamlEventArgs& args);
    void OnWallTypeSelectionChanged(IKvXamlElement* pSender, KvXamlEventArgs& args);
    void OnCheckToggled(IKvXamlElement* pSender, KvXamlEventArgs& args);

protected:
    void FillControls() override;
    std::wstring BuildResultJson() override;
};

class KapTrussPropertiesPane : public CPropertiesPane, public IKapTrussPropertiesPane
{
public:
    KapTrussPropertiesPane();
    void OnMarkKeyUp(IKvXamlElement* pSender, KvXamlEventArgs& args);
    void OnSelectionChanged(IKvXamlElement* pSender, KvXamlEventArgs& args);
    void OnNumberValueChanged(IKvXamlElement* pSender, KvXamlEventArgs& args);
    void OnLeftEndDetailChanged(IKvXamlElement* pSender, KvXamlEventArgs& args);
    void OnRightEqualsLeftToggled(IKvXamlElement* pSender, KvXamlEventArgs& args);
    bool bJoistMode() const { return m_bJoistMode; }

protected:
    void FillControls() override;
    std::wstring BuildResultJson() override;
    void ReportChanges() override;

private:
    bool m_bJoistMode = false;
    bool m_bEscapePressed = false;
};

class KapMLinePropertiesPane : public CPropertiesPane, public IKapMLinePropertiesPane
{
public:
    KapMLinePropertiesPane();
    void OnNumberValueChanged(IKvXamlElement* pSender, KvXamlEventArgs& args);

protected:
    void FillControls() override;
    std::wstring BuildResultJson() override;

private:
    // The direction buttons for a dimension type: none for an angle or a
    // Z-level, and vertical or horizontal only where the points allow it.
    void UpdateDirectionEnabling(int nType);
};

class KapViewportPropertiesPane : public CPropertiesPane, public IKapViewportPropertiesPane
{
public:
    KapViewportPropertiesPane();
    void OnLockToggled(IKvXamlElement* pSender, KvXamlEventArgs& args);
    void OnNumberValueChanged(IKvXamlElement* pSender, KvXamlEventArgs& args);
    void OnRatioKeyDown(IKvXamlElement* pSender, KvXamlEventArgs& args);

protected:
    void FillControls() override;
    std::wstring BuildResultJson() override;
    void ReportChanges() override;

private:
    double m_dPrintScale = 0;
    bool m_bEscapePressed = false;
};

class KapOPropertiesPane : public CPropertiesPane, public IKapOPropertiesPane
{
public:
    KapOPropertiesPane();
    void OnNumberValueChanged(IKvXamlElement* pSender, KvXamlEventArgs& args);
    void OnNumberLostFocus(IKvXamlElement* pSender, KvXamlEventArgs& args);
    void OnEndDetailChanged(IKvXamlElement* pSender, KvXamlEventArgs& args);
    void OnRightEqualsLeftChanged(IKvXamlElement* pSender, KvXamlEventArgs& args);
    void OnOptionChanged(IKvXamlElement* pSender, KvXamlEventArgs& args);

protected:
    void FillControls() override;
    std::wstring BuildResultJson() override;
};

class KapLinePropertiesPane : public CPropertiesPane, public IKapLinePropertiesPane
{
public:
    KapLinePropertiesPane();
    void OnUseColourChanged(IKvXamlElement* pSender, KvXamlEventArgs& args);
    void OnApplyColourClick(IKvXamlElement* pSender, KvXamlEventArgs& args);
    // One line type's entry of the box: its number and a drawing of its
    // pattern, scaled so that the longest pattern spans about 25 units;
    // null for a malformed entry or when no pattern has a length.
    static IKvXamlElement* BuildLineTypePreview(const JsonArray& entry, double dLongest);

protected:
    void FillControls() override;
    std::wstring BuildResultJson() override;

private:
    IKvXamlElement* pColourPickerCtrl() const;
    bool m_bColourChanged = false;
};

class KapSurfacePropertiesPane : public CPropertiesPane, public IKapSurfacePropertiesPane
{
public:
    KapSurfacePropertiesPane();
    ~KapSurfacePropertiesPane() override;
    // What both calculators compute: b / cos a + tan a × c + d, the angle a
    // in degrees brought within one turn; b + d for a vertical slope.
    static double SlopedHeight(double dAngle, double b, double c, double d);
    void OnNumberValueChanged(IKvXamlElement* pSender, KvXamlEventArgs& args);
    void UpdateThicknessCalculator(IKvXamlElement* pSender, KvXamlEventArgs& args);
    void UpdateHeightCalculator(IKvXamlElement* pSender, KvXamlEventArgs& args);
    void OnApplyThickness(IKvXamlElement* pSender, KvXamlEventArgs& args);
    void OnApplyHeight(IKvXamlElement* pSender, KvXamlEventArgs& args);
    void OnPageKeyUp(IKvXamlElement* pSender, KvXamlEventArgs& args);

protected:
    void FillControls() override;
    std::wstring BuildResultJson() override;

private:
    static constexpr std::pair<const wchar_t*, const wchar_t*> kClipOptions[] = {
        {L"$VAR_CLIPCONN", L"ClipConnectionsBox"}, {L"$VAR_CLIPWALL", L"ClipWallsBox"}, {L"$VAR_CLIP_HIGHER", L"ClipHigherBox"}};
    DecimalFormatter* m_pFormatter = nullptr;
    double m_dOverhang;
    double m_dWallHeight;
};

} // namespace QelBrelXamlControls
