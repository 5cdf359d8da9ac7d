/*
 * Drives the modeless Search dialog. The opener fills the members and InitDialog pushes them into
 * the controls. OK reads them back, trims and checks them, turns the look-in text into a path list
 * and hands it to a new results window before the dialog deletes itself. Errors show as a tooltip
 * balloon on the offending field. Also registers the two search services that browser windows
 * call.
 */
#include "search/search_dlg.h"

#include <QBuffer>
#include <QCheckBox>
#include <QLineEdit>
#include <QPixmap>
#include <QStyle>
#include <QToolTip>

#include "app/frame/file_manager.h"
#include "app/frame/frame_services.h"
#include "model/path_list_ref.h"
#include "platform/base/path_forms.h"
#include "platform/kernel/shown_names.h"
#include "platform/shell/desktop_paths.h"
#include "platform/ui/help_topic.h"
#include "platform/ui/translated_text.h"
#include "resources/dialogs/search_dialog.h"
#include "resources/resource_ids.h"
#include "resources/strings/window_texts.h"
#include "search/engine/look_in_text.h"
#include "search/search_manager.h"

namespace {

std::u16string TrimBlanks(const std::u16string& text)
{
    constexpr std::u16string_view blanks = u" \t\r\n\v\f";
    const std::size_t first = text.find_first_not_of(blanks);
    if (first == std::u16string::npos)
        return {};
    // Worked example: "  ab " gives first 2 and last 3, so substr(2, 2) is "ab".
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

// The system's error icon as an inline image of a tip's rich text.
QString ErrorIconImage(const QWidget& widget)
{
    const int size = widget.style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, &widget);
    const QPixmap icon = widget.style()->standardIcon(QStyle::SP_MessageBoxCritical, nullptr, &widget).pixmap(size);
    QByteArray png;
    QBuffer buffer(&png);
    // The icon is encoded as PNG in memory and embedded as a base64 data URI, so the tip needs no
    // file.
    buffer.open(QIODevice::WriteOnly);
    icon.save(&buffer, "PNG");
    return QStringLiteral("<img src=\"data:image/png;base64,%1\" style=\"vertical-align: middle\">")
        .arg(QString::fromLatin1(png.toBase64()));
}

// The look-in text as the field shows it: a person sees and types the real characters of
// names, while the places keep the program's own form.
std::u16string ShownLookInText(const std::u16string& lookIn)
{
    std::vector<std::u16string> places = SplitLookInText(lookIn);
    for (std::u16string& place : places)
        place = ShownPath(place);
    return JoinLookInText(places);
}

} // namespace

CSearchDlg* OpenSearchDialog(const std::u16string& searchFor, const std::u16string& lookIn, bool searchContents)
{
    auto* dialog = new CSearchDlg;
    dialog->searchFor = searchFor;
    dialog->lookInText = ShownLookInText(lookIn);
    dialog->searchContents = searchContents ? 1 : 0;
    dialog->InitDialog();
    dialog->show();
    return dialog;
}

void InstallSearchServices()
{
    FrameServices& services = frameServices();
    services.openSearchWindow = [](CFileManager& owner, PathListRef folders, const std::u16string& text) {
        // The search box searches names only and takes the place and geometry of the owner window.
        OpenSearchWindow(std::move(folders), text, false, &owner);
    };
    // Advanced Search opens with an empty search text and the contents box ticked.
    services.openSearchDialog = [](const std::u16string& lookIn) { OpenSearchDialog(u"", lookIn, true); };
}

CSearchDlg::CSearchDlg() : TemplateDialog(searchDialogTemplate)
{
    // Not modal, so browser windows stay usable while it is open.
    setModal(false);
    searchForEdit = GetDlgItemAs<QLineEdit>(this, IDC_SEARCH_FOR);
    lookInEdit = GetDlgItemAs<QLineEdit>(this, IDC_LOOK_IN);
}

void CSearchDlg::InitDialog()
{
    // The controls are filled once; an empty look-in text is replaced by every drive and pushed
    // again.
    UpdateData(false);
    if (lookInText.empty()) {
        lookInText = AllDrivesLookInText();
        UpdateData(false);
    }
    CenterWindow(*this);
    searchForEdit->setFocus();
}

void CSearchDlg::UpdateData(bool fromControls)
{
    if (fromControls) {
        searchFor = searchForEdit->text().toStdU16String();
        lookInText = lookInEdit->text().toStdU16String();
        searchContents = IsDlgButtonChecked(this, IDC_CONTENTS_CHECK) ? 1 : 0;
    } else {
        searchForEdit->setText(QString::fromStdU16String(searchFor));
        lookInEdit->setText(QString::fromStdU16String(lookInText));
        CheckDlgButton(this, IDC_CONTENTS_CHECK, searchContents != 0);
    }
}

void CSearchDlg::OnCommand(int id)
{
    switch (id) {
    case IDOK:
        Search();
        break;
    case IDCANCEL:
        DestroyDialog();
        break;
    case static_cast<int>(ID_HELP):
        if (frameServices().showHelp)
            frameServices().showHelp(this, HelpTopicFor(this));
        break;
    default:
        break;
    }
}

void CSearchDlg::Search()
{
    // The fields are read first, so the trimmed texts stay in the members even when a check fails.
    UpdateData(true);
    searchFor = TrimBlanks(searchFor);
    if (searchFor.empty()) {
        ShowBalloon(searchForEdit, WindowText(kNoSearchText));
        return;
    }
    lookInText = TrimBlanks(lookInText);
    if (lookInText.empty()) {
        ShowBalloon(lookInEdit, WindowText(kNoLookInText));
        return;
    }
    PathListRef lookIn = PathListRef::New();
    for (const std::u16string& place : SplitLookInText(lookInText))
        lookIn->Add(std::u16string(WithoutTrailingBackslashes(DrivePathOfTypedPlace(place))));
    // No owner: the results window opens on its own, with the saved window size.
    OpenSearchWindow(std::move(lookIn), searchFor, searchContents != 0, nullptr);
    DestroyDialog();
}

void CSearchDlg::ShowBalloon(QLineEdit* edit, const QString& text)
{
    edit->setFocus();
    // A balloon tip: the error icon and the title "Error" over the text.
    const QString tip = ErrorIconImage(*edit) + QStringLiteral("&nbsp;<b>") + WindowText(kBalloonTitle) +
                        QStringLiteral("</b><br>") + text.toHtmlEscaped();
    // The tip is anchored a quarter of the way across the field, just below it.
    QToolTip::showText(edit->mapToGlobal(QPoint(edit->width() / 4, edit->height())), tip, edit);
}

void CSearchDlg::DestroyDialog()
{
    // deleteLater rather than delete, since this runs from within the dialog's own command
    // handling.
    hide();
    deleteLater();
}
