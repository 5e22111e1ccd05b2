#pragma once

// A width and a height in pixels, kept as real numbers until a size is applied to a widget.
struct DisplayObjectSize
{
    DisplayObjectSize(double width = 0, double height = 0) : width(width), height(height) {}

    double width;
    double height;

    bool operator==(const DisplayObjectSize &other) const = default;
};
