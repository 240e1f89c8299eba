/*
 * Base for the profile screens. The bar turns see-through on appear and opaque on disappear. There
 * are four one-row sections: the header row is 144 points tall and the others 55, with near-zero
 * headers and 10-point footers, and a selection is cleared at once.
 */
#include "accounts/ProfileScreen.h"

#include "accounts/ProfileHeader.h"

void ProfileScreen::viewWillAppear(bool)
{
    profile_header::showSeeThroughBar(*this);
}

void ProfileScreen::viewWillDisappear(bool)
{
    profile_header::showOpaqueBar(*this);
}

int ProfileScreen::numberOfSectionsInTableView(sf::UITableView&)
{
    return kSectionCount;
}

int ProfileScreen::numberOfRowsInSection(sf::UITableView&, int)
{
    return 1;
}

std::optional<sf::CGFloat> ProfileScreen::heightForRowAtIndexPath(sf::UITableView&, const sf::NSIndexPath& indexPath)
{
    return indexPath.section == 0 ? profile_header::kHeaderRowHeight : profile_header::kRowHeight;
}

std::optional<sf::CGFloat> ProfileScreen::heightForHeaderInSection(sf::UITableView&, int)
{
    // A near-zero height keeps section headers from taking visible space.
    return 0.01;
}

std::optional<sf::CGFloat> ProfileScreen::heightForFooterInSection(sf::UITableView&, int)
{
    return 10;
}

void ProfileScreen::didSelectRowAtIndexPath(sf::UITableView& tableView, const sf::NSIndexPath& indexPath)
{
    tableView.deselectRowAtIndexPath(indexPath, false);
}
