/*
 * Runs in-place editing of a page's dimension values: a tap or Tab swaps a text block for its text
 * box, and Enter, Tab or lost focus swaps it back. Editors leads from block to text box, and
 * CurrentEditor holds the open one. DimensionBlocks gives the Tab order, and m_activeFlags uses
 * the same indices but may be shorter. The derived page registers its blocks, editors and partners
 * before any of this works; the host then exchanges values through GetPageState and SetPageState.
 */
#include "xamlcontrols/WizardPageBase.h"

#include "platform/win32/ui/WinUser.h"
#include "xamlcontrols/ButtonColours.h"
#include "xamlcontrols/PropertiesJson.h"

namespace QelBrelXamlControls {

namespace {
bool bCollapsed(const IKvXamlElement* p) { return p->GetVisibility() == KvVisibility::Collapsed; }

// Whether Shift is down; an island's thread may have no core window, so the
// thread's key state stands for it.
bool bShiftDown() { return GetKeyState(VK_SHIFT) < 0; }
} // namespace

// Registering a block again replaces its editor but adds no second key reference. The map is keyed
// by raw pointers, so m_editorKeys must hold each block for as long as its entry exists.
void CWizardPageBase::vAddEditor(IKvXamlElement* pBlock, IKvXamlElement* pEditor)
{
    if (!pBlock || !pEditor)
        return;
    if (!Editors.count(pBlock))
        m_editorKeys.emplace_back(pBlock);
    Editors[pBlock] = CElementRef(pEditor);
}

// The order within a pair does not matter, since BeginDimensionEdit looks for the block on both
// sides.
void CWizardPageBase::vAddPartners(IKvXamlElement* pFirst, IKvXamlElement* pSecond)
{
    Partners.emplace_back(CElementRef(pFirst), CElementRef(pSecond));
}

// The result also indexes m_activeFlags, but callers must check it against that list's size,
// because a block may have no flag. An unlisted block gives -1.
int CWizardPageBase::nDimensionIndex(const IKvXamlElement* pBlock) const
{
    for (size_t i = 0; i < DimensionBlocks.size(); ++i)
        if (DimensionBlocks[i].get() == pBlock)
            return int(i);
    return -1;
}

// Rewriting the parsed number normalises the text: "12.50 m" is read as 12.5 and stored as "12.5".
bool CWizardPageBase::CommitDimensionEdit(IKvXamlElement* pTarget, IKvXamlElement* pEditor)
{
    if (!pTarget || !pEditor)
        return false;
    double d = 0;
    if (!bTextToNumber(pEditor->GetText(), d))
        return false;
    pTarget->SetText(strNumberText(d));
    return true;
}

bool CWizardPageBase::BeginDimensionEdit(IKvXamlElement* pBlock, bool bActivatePartner)
{
    if (!pBlock || bCollapsed(pBlock))
        return false;
    // Only a tag holding false marks a block inactive; a block with no Boolean tag can be edited.
    // Tab passes bActivatePartner as false and so skips inactive blocks, while a tap switches the
    // pair over.
    const bool* pActive = std::get_if<bool>(&pBlock->GetTag());
    if (pActive && !*pActive) {
        if (!bActivatePartner)
            return false;
        IKvXamlElement* pPartner = nullptr;
        for (const auto& pair : Partners) {
            if (pair.first.get() == pBlock)
                pPartner = pair.second.get();
            else if (pair.second.get() == pBlock)
                pPartner = pair.first.get();
            if (pPartner)
                break;
        }
        if (!pPartner)
            return false;
        SetTextEnabledLook(pBlock, true);
        SetTextEnabledLook(pPartner, false);
        // The flags must follow the looks, because GetPageState reports the flags. Tapping
        // inactive block 2 with partner 3 turns flags 2 and 3 from false, true to true, false.
        const int i = nDimensionIndex(pBlock);
        if (i >= 0 && size_t(i) < m_activeFlags.size())
            m_activeFlags[size_t(i)] = true;
        const int j = nDimensionIndex(pPartner);
        if (j >= 0 && size_t(j) < m_activeFlags.size())
            m_activeFlags[size_t(j)] = false;
    }
    auto it = Editors.find(pBlock);
    // A block without an editor can still be switched to active above, and that counts as success
    // although no editor opens.
    if (it == Editors.end())
        return true;
    const CElementRef editor = it->second;
    pBlock->SetVisibility(KvVisibility::Collapsed);
    // The previous editor must be closed before CurrentEditor is overwritten, or it would stay
    // visible with its own block hidden.
    if (CurrentEditor)
        EndDimensionEdit();
    CurrentEditor = editor;
    editor->SetVisibility(KvVisibility::Visible);
    editor->SetText(pBlock->GetText());
    editor->Focus();
    editor->SelectAll();
    return true;
}

bool CWizardPageBase::EndDimensionEdit()
{
    if (!CurrentEditor)
        return false;
    // The local reference keeps the editor usable if hiding it raises a lost focus that runs this
    // method again and clears CurrentEditor.
    const CElementRef editor = CurrentEditor;
    editor->SetVisibility(KvVisibility::Collapsed);
    if (IKvXamlElement* pBlock = FindDimensionTextBlock(editor.get()))
        pBlock->SetVisibility(KvVisibility::Visible);
    CurrentEditor.Reset(nullptr);
    return true;
}

IKvXamlElement* CWizardPageBase::FindDimensionTextBlock(IKvXamlElement* pEditor) const
{
    for (const auto& entry : Editors)
        if (entry.second.get() == pEditor)
            return entry.first;
    return nullptr;
}

void CWizardPageBase::OnDimensionTapped(IKvXamlElement* pSender, KvXamlEventArgs&)
{
    if (pSender && pSender->IsKindOf(KvXamlKind::TextBlock))
        BeginDimensionEdit(pSender, true);
}

void CWizardPageBase::OnDimensionEditorLostFocus(IKvXamlElement* pSender, KvXamlEventArgs&)
{
    if (pSender && pSender == CurrentEditor.get())
        EndDimensionEdit();
}

void CWizardPageBase::OnDimensionEditorKeyUp(IKvXamlElement* pSender, KvXamlEventArgs& args)
{
    if (!pSender || !pSender->IsKindOf(KvXamlKind::TextBox))
        return;
    const CElementRef sender(pSender);
    if (args.nKey == VK_RETURN) {
        // Collapsing the focused editor takes its focus, so on text without
        // a number the lost focus ends the edit and the old value shows.
        pSender->SetVisibility(KvVisibility::Collapsed);
        // The block is looked up in Editors rather than through CurrentEditor, which a lost focus
        // caused by the collapse may already have cleared.
        IKvXamlElement* pTarget = FindDimensionTextBlock(pSender);
        if (CommitDimensionEdit(pTarget, pSender)) {
            pTarget->SetVisibility(KvVisibility::Visible);
            CurrentEditor.Reset(nullptr);
        }
    } else if (args.nKey == VK_TAB) {
        IKvXamlElement* pTarget = FindDimensionTextBlock(pSender);
        // The result is ignored: text without a number leaves the old value in the block, and Tab
        // still moves on.
        CommitDimensionEdit(pTarget, pSender);
        const int nStart = nDimensionIndex(pTarget);
        if (nStart < 0)
            return;
        const bool bBack = bShiftDown();
        int i = nStart;
        for (;;) {
            const int n = int(DimensionBlocks.size());
            // Adding n keeps the step back from going negative: with four blocks, 0 goes back to
            // (0 + 4 - 1) % 4 = 3, and 3 goes forward to (3 + 4 + 1) % 4 = 0.
            i = bBack ? (i + n - 1) % n : (i + n + 1) % n;
            const CElementRef block = DimensionBlocks[size_t(i)];
            // Hidden and inactive blocks refuse and are passed over. The starting block is itself
            // hidden while its editor is open, so after a full circle the index test is what ends
            // the loop, and that editor stays open.
            if (BeginDimensionEdit(block.get(), false) || i == nStart)
                break;
        }
    }
}

// Hidden blocks are left out of both arrays: with the second of three hidden, "Dimensions" holds
// the first and third values. A visible block whose text is no number makes dTextToNumber raise an
// exception. "Active" is written only when a visible block has a flag.
JsonObject CWizardPageBase::GetPageState() const
{
    JsonObject state;
    JsonArray dimensions, active;
    for (size_t i = 0; i < DimensionBlocks.size(); ++i) {
        const IKvXamlElement* pBlock = DimensionBlocks[i].get();
        if (bCollapsed(pBlock))
            continue;
        dimensions.Append(JsonValue::CreateNumberValue(dTextToNumber(pBlock->GetText())));
        if (i < m_activeFlags.size())
            active.Append(JsonValue::CreateBooleanValue(m_activeFlags[i]));
    }
    state.SetNamedValue(L"Dimensions", JsonValue::CreateArrayValue(dimensions));
    if (active.Size() > 0)
        state.SetNamedValue(L"Active", JsonValue::CreateArrayValue(active));
    return state;
}

void CWizardPageBase::vApplyActiveLooks()
{
    for (size_t k = 0; k < DimensionBlocks.size() && k < m_activeFlags.size(); ++k)
        SetTextEnabledLook(DimensionBlocks[k].get(), m_activeFlags[k]);
}

void CWizardPageBase::SetPageState(const JsonObject* pState)
{
    if (!pState)
        return;
    const JsonArray dimensions = pState->GetNamedArray(L"Dimensions", JsonArray());
    for (unsigned k = 0; k < DimensionBlocks.size() && k < dimensions.Size(); ++k)
        DimensionBlocks[k]->SetText(strNumberText(dimensions.GetNumberAt(k)));
    const JsonArray active = pState->GetNamedArray(L"Active", JsonArray());
    // A missing or empty "Active" keeps the present flags and looks. Otherwise the list is
    // rebuilt, never longer than the blocks, and blocks beyond its end have no flag.
    if (active.Size() == 0)
        return;
    m_activeFlags.clear();
    for (unsigned k = 0; k < DimensionBlocks.size() && k < active.Size(); ++k)
        m_activeFlags.push_back(active.GetBooleanAt(k));
    vApplyActiveLooks();
}

} // namespace QelBrelXamlControls
