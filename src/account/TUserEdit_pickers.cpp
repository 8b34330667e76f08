// The profile window's pop-up pickers: the birth year list, the eye panel and the region lists. They
// open one at a time over the edit layout; the login and the window's show fill them.

#include "account/TUserEdit.h"

#include "account/AccountRules.h"
#include "account/RegionList.h"
#include "core/AppState.h"
#include "core/Guard.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

// Opens and closes the profile form's pop-ups and keeps three dependent region lists in step. Each
// opener reads its own panel's state, hides all three pop-ups through hidePopups, then shows its
// panel only if it had been closed. The region lists fill downwards: loadProvinces must run first,
// because it obtains the provincesAreCities_ flag that loadCities and loadDistricts read. Each
// loader rebuilds a widget together with its code list, so a row number finds the matching entry
// in StateCode, CityCode or RegionCode.
void TUserEdit::hidePopups()
{
    useredit_eye_rect->hide();
    useredit_year->hide();
    useredit_birth_year_rect->hide();
}

// ---------------------------------------------------------------------------------------------------
// The birth year

void TUserEdit::useredit_birth_yearClick()
{
    guarded("TUserEdit.useredit_birth_yearClick", [&] {
        // Read before hidePopups, which hides this list too; asked afterwards, isHidden would be
        // true every time and a second click could not close the list.
        const bool open = useredit_birth_year_rect->isHidden();
        hidePopups();
        if (!open)
            return;
        useredit_birth_year_rect->show();
        useredit_birth_year_rect->raise();
        if (QListWidgetItem* current = useredit_birth_year_rect->currentItem())
            useredit_birth_year_rect->scrollToItem(current, QAbstractItemView::PositionAtCenter);
    });
}

void TUserEdit::useredit_birth_year_rectClick(int row)
{
    guarded("TUserEdit.useredit_birth_year_rectClick", [&] {
        // A row outside the list, such as -1, gives no item: the year text stays as it was and the
        // list still closes.
        if (QListWidgetItem* item = useredit_birth_year_rect->item(row))
            useredit_birth_year_->setText(item->text());
        useredit_birth_year_rect->hide();
    });
}

// ---------------------------------------------------------------------------------------------------
// The eye panel

void TUserEdit::useredit_eye_editClick()
{
    guarded("TUserEdit.useredit_eye_editClick", [&] {
        const bool open = useredit_eye_rect->isHidden();
        hidePopups();
        if (open) {
            useredit_eye_rect->show();
            useredit_eye_rect->raise();
        }
    });
}

// "视力良好" stands alone; the five conditions may be ticked together.
void TUserEdit::useredit_eye_checkChange(int box)
{
    guarded("TUserEdit.useredit_eye_checkChange", [&] {
        std::array<bool, 6> ticked{};
        for (size_t i = 0; i < ticked.size(); ++i)
            ticked[i] = useredit_eye_check[i]->isChecked();
        // Box 0 excludes the rest: ticking it while box 3 is set turns {1,0,0,1,0,0} into
        // {1,0,0,0,0,0}. Unticking it empties the text.
        if (box == 0) {
            if (ticked[0])
                ticked = {true, false, false, false, false, false};
            applyEyeBoxes(ticked);
            useredit_eye_edit_->setText(ticked[0] ? profile::kEyeCaptions[0] : QString());
            return;
        }
        if (ticked[size_t(box)])
            ticked[0] = false;
        applyEyeBoxes(ticked);
        useredit_eye_edit_->setText(profile::eyeConditionsText(ticked));
    });
}

// Signals are blocked so that setting the boxes does not report changes back as if the user had
// made them. Boxes 1 to 5 are disabled while box 0 is ticked, so it has to be unticked before a
// condition can be chosen.
void TUserEdit::applyEyeBoxes(const std::array<bool, 6>& ticked)
{
    for (size_t i = 0; i < ticked.size(); ++i) {
        const QSignalBlocker block(useredit_eye_check[i]);
        useredit_eye_check[i]->setChecked(ticked[i]);
    }
    for (size_t i = 1; i < ticked.size(); ++i)
        useredit_eye_check[i]->setEnabled(!ticked[0]);
}

// ---------------------------------------------------------------------------------------------------
// The region lists

void TUserEdit::useredit_year_rectClick()
{
    guarded("TUserEdit.useredit_year_rectClick", [&] {
        const bool open = useredit_year->isHidden();
        hidePopups();
        if (open) {
            useredit_year->show();
            useredit_year->raise();
        }
    });
}

// Resets everything below the province first, since loadCities rebuilds only the city list and
// CityCode; districts of the former province would otherwise remain. The current row is set here
// because loadDistricts later reads it as the province.
void TUserEdit::useredit_yearClick(int row)
{
    guarded("TUserEdit.useredit_yearClick", [&] {
        useredit_month->setEnabled(false);
        useredit_day->setEnabled(false);
        useredit_day->clear();
        RegionCode.clear();
        useredit_year->setCurrentRow(row);
        if (QListWidgetItem* item = useredit_year->item(row))
            useredit_year_->setText(item->text());
        loadCities(row);
        useredit_year->hide();
    });
}

void TUserEdit::useredit_monthChange(int index)
{
    guarded("TUserEdit.useredit_monthChange", [&] {
        useredit_day->setEnabled(false);
        loadDistricts(index);
    });
}

// The region the login brought, chosen in the lists as a user would.
void TUserEdit::selectRegion()
{
    useredit_year_->clear();
    useredit_month->clear();
    useredit_day->clear();
    useredit_month->setEnabled(false);
    useredit_day->setEnabled(false);
    // Needs loadProvinces to have filled the list; a name without an exact match leaves all three
    // levels unchosen.
    const QList<QListWidgetItem*> province = useredit_year->findItems(st_.ProfileProvince, Qt::MatchExactly);
    if (province.isEmpty()) {
        useredit_year->setCurrentRow(-1);
        return;
    }
    const int row = useredit_year->row(province.first());
    useredit_year->setCurrentRow(row);
    useredit_year_->setText(st_.ProfileProvince);
    loadCities(row);
    const int city = useredit_month->findText(st_.ProfileCity);
    if (city < 0)
        return;
    useredit_month->setCurrentIndex(city);
    // Called directly so that the districts are in place before findText looks for the area; an
    // area not found gives -1, which leaves nothing chosen.
    useredit_monthChange(city);
    useredit_day->setCurrentIndex(useredit_day->findText(st_.ProfileArea));
}

void TUserEdit::loadProvinces()
{
    useredit_year->clear();
    StateCode.clear();
    for (const RegionList::Entry* e : regions_.provinces(useredit_country->currentIndex(), &provincesAreCities_)) {
        useredit_year->addItem(e->name);
        StateCode << e->code;
    }
    useredit_year_rect->setEnabled(useredit_year->count() > 0);
    useredit_month->setEnabled(false);
    useredit_day->setEnabled(false);
}

// Each list is filled with nothing chosen; a list that receives no entries stays disabled.
void TUserEdit::loadCities(int province)
{
    // Adding the first entry to an empty combo box selects it, so the selection is put back to -1
    // below; the blocker keeps these steps from emitting index changes.
    const QSignalBlocker block(useredit_month);
    useredit_month->clear();
    CityCode.clear();
    if (!provincesAreCities_)
        for (const RegionList::Entry* e : regions_.cities(useredit_country->currentIndex(), province)) {
            useredit_month->addItem(e->name);
            CityCode << e->code;
        }
    useredit_month->setCurrentIndex(-1);
    useredit_month->setEnabled(useredit_month->count() > 0);
}

void TUserEdit::loadDistricts(int city)
{
    const QSignalBlocker block(useredit_day);
    useredit_day->clear();
    RegionCode.clear();
    // The lookup goes by position (country index, province row, city index), not by the codes kept
    // beside the lists.
    if (!provincesAreCities_)
        for (const RegionList::Entry* e : regions_.regions(useredit_country->currentIndex(), useredit_year->currentRow(), city)) {
            useredit_day->addItem(e->name);
            RegionCode << e->code;
        }
    useredit_day->setCurrentIndex(-1);
    useredit_day->setEnabled(useredit_day->count() > 0);
}
