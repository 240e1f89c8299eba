#pragma once

#include "training/ResultEntryViewController.h"

// Result entry for every item but height and weight: one graded band per table entry. The plan
// and the growth tab fetch again as soon as the table arrives, and any reply to a commit that
// carries a Result object stores the value and closes the screen.
class SportRecodViewController : public ResultEntryViewController {
public:
    SportRecodViewController();

    void setIsLongAciton(bool) { }
    double getDelta(double value) const { return m_model.getDelta(value); }
    float getrangAng(float value) const { return m_model.getrangAng(value); }
    std::string className() const override { return "SportRecodViewController"; }

protected:
    sf::CGFloat dialX() const override { return 15; }
    void tableLoaded() override { postReloads(); }
    void committed(long long result, const std::string& message) override;
};
