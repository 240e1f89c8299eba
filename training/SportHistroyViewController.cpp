#include "training/SportHistroyViewController.h"

void SportHistroyViewController::viewDidLoad()
{
    setTitle("历史成绩");
}
