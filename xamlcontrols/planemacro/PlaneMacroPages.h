// The three pages of the plane-macro wizard, one per roof-plane macro of
// family 1: a basic and an extended ("More") set of dimensions edited in
// place, with the extended values copied from their basic counterparts when
// the user switches the extended set on.
#pragma once

#include "xamlcontrols/QelBrelXamlControls.h"
#include "xamlcontrols/WizardPageBase.h"
#include "xamlcontrols/XamlPage.h"

#include <utility>
#include <vector>

namespace QelBrelXamlControls {

// What makes one macro page; dimensions are numbered from 1.
struct PlaneMacroLayout
{
    const wchar_t* pszClass;
    // The labels of the dimensions in order, as the host's extended list
    // names them; the basic set shows their letters.
    const wchar_t* pszLabels;
    int nDimensions;
    int nMoreLabels;
    std::vector<std::pair<int, int>> extended;  // extended dimension <- its basic source
    std::vector<std::pair<int, int>> partners;  // alternative dimensions
    bool bCopyActiveFlags;                      // the copies of pairs after the first three take the flag too
};

class CPlaneMacroPage : public CXamlControl, public CWizardPageBase, public virtual IPlaneMacroPage
{
public:
    bool CancelEdit() override { return EndDimensionEdit(); }
    bool IsEditing() override { return pCurrentEditor() != nullptr; }
    JsonObject GetValues() override { return GetPageState(); }
    void SetValues(const JsonObject& values) override { SetPageState(&values); }
    void SetMore(bool bMore, bool bCopy) override;

    IKvXamlElement* pDimText(int n) const { return DimensionBlocks[size_t(n - 1)].get(); }

protected:
    explicit CPlaneMacroPage(const PlaneMacroLayout& layout);

private:
    void vShowLabels(bool bMore);

    const PlaneMacroLayout& m_layout;
    std::vector<CElementRef> m_labels;
    CElementRef m_basicImage;
    CElementRef m_moreImage;
    std::vector<CElementRef> MoreLabel;
};

class PlaneMacro1A : public CPlaneMacroPage, public IPlaneMacro1A
{
public:
    PlaneMacro1A();
};

class PlaneMacro1B : public CPlaneMacroPage, public IPlaneMacro1B
{
public:
    PlaneMacro1B();
};

class PlaneMacro1C : public CPlaneMacroPage, public IPlaneMacro1C
{
public:
    PlaneMacro1C();
};

} // namespace QelBrelXamlControls
