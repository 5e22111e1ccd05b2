#include "ui/components/MainHead.h"

#include "ui/components/TextLabel.h"

MainHead::MainHead(QWidget *parent) : KitWidget(parent), title(new TextLabel(this)) {}
