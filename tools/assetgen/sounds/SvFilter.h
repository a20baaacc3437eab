// A state-variable filter (trapezoidal form) giving low, band and high pass at once.
#pragma once

class SvFilter {
public:
    struct Out {
        double low;
        double band;
        double high;
    };

    // q around 0.7 is flat; higher rings. Cutoff may change every sample for sweeps.
    Out process(double input, double cutoffHz, double q);

    double lowPass(double input, double cutoffHz, double q = 0.707)
    {
        return process(input, cutoffHz, q).low;
    }
    double bandPass(double input, double cutoffHz, double q)
    {
        return process(input, cutoffHz, q).band;
    }
    double highPass(double input, double cutoffHz, double q = 0.707)
    {
        return process(input, cutoffHz, q).high;
    }

private:
    double ic1_ = 0.0;
    double ic2_ = 0.0;
};
