Attribute VB_Name = "Quendar"
' Quendar.dll declared for a Visual Basic host: one Declare per stdcall export.
' ByVal for values, ByRef for the caller's scalar outputs and for the first element
' of an array (the DLL reads the array from there); Integer is 16-bit, Long 32-bit,
' Single and Double as in C, String for the single-letter codes passed as text.
' Serial dates count days from 30 December 1899. Every array must hold all the
' elements the export reads or writes: no capacity is passed.
'
' invert, jacobi and BondZero2PriceLinearInt are not declared here: they use the
' cdecl convention (the caller removes the arguments), and Visual Basic calls only
' stdcall functions. invert and jacobi also take row tables of pointers.
Option Explicit

' ---- Numerical foundations ----
' Cubic spline with chord end slopes over strictly ascending xs[0..n-1]; yp1, ypn not read; 1, or 0 when rejected.
Public Declare Function CubSpline Lib "Quendar.dll" (ByRef xs As Double, ByRef ys As Double, ByRef xq As Double, ByRef out As Double, ByVal n As Integer, ByVal nq As Integer, ByVal yp1 As Double, ByVal ypn As Double) As Integer
' Linear interpolation over xs[0..n-1] in any order, extrapolating the end segments; 1, or 0 when n < 2.
Public Declare Function LinInt Lib "Quendar.dll" (ByRef xs As Double, ByRef ys As Double, ByRef xq As Double, ByRef out As Double, ByVal n As Integer, ByVal nq As Integer) As Integer
' jacobi: cdecl, not declared (Visual Basic calls only stdcall functions).
' out[1..n-2] = mean + sd * z, each z a fresh normal deviate; out[0], out[n-1] not written; 1 (0 for a null out when n > 2).
Public Declare Function Normal Lib "Quendar.dll" (ByVal n As Integer, ByVal mean As Double, ByVal sd As Double, ByRef out As Double) As Integer
' mean + sd * z for one normal deviate; a negative seed reseeds the stream when uniforms are drawn.
Public Declare Function RandNormal Lib "Quendar.dll" (ByVal mean As Double, ByVal sd As Double, ByVal seed As Long) As Double
' Eigenvalues out[0..n-1] and eigenvectors out[n..n+n*n-1] of the column-by-column in[0..n*n-1]; 25 always.
Public Declare Function CharRoots Lib "Quendar.dll" (ByRef columns As Double, ByVal n As Long, ByRef out As Double) As Integer
' invert: cdecl, not declared (Visual Basic calls only stdcall functions).

' ---- Fixed income: coupon periods, price and yield ----
' Yield (fraction a year) from a dirty price per 100 and the coupon-period decomposition; 0.0 when none.
Public Declare Function BondIY Lib "Quendar.dll" (ByVal price As Double, ByVal yearsAfterNext As Double, ByVal frac As Double, ByVal exInterest As Integer, ByVal frequency As Integer, ByVal coupon As Double) As Double
' Dirty price per 100 from the coupon-period decomposition and an annual yield.
Public Declare Function BondPrice Lib "Quendar.dll" (ByVal yearsAfterNext As Double, ByVal frac As Double, ByVal exInterest As Integer, ByVal frequency As Integer, ByVal coupon As Double, ByVal yield As Double) As Double
' Price at one basis point lower yield minus price at the yield.
Public Declare Function BondBPV Lib "Quendar.dll" (ByVal yearsAfterNext As Double, ByVal frac As Double, ByVal exInterest As Integer, ByVal frequency As Integer, ByVal coupon As Double, ByVal yield As Double) As Double
' Semi-annual convention: years from the next coupon date to maturity (frequency not read).
Public Declare Function BondWholeTerm Lib "Quendar.dll" (ByVal frequency As Integer, ByVal settlement As Long, ByVal maturity As Long) As Double
' Semi-annual convention: share of the current coupon period still to run.
Public Declare Function BondFraction Lib "Quendar.dll" (ByVal frequency As Integer, ByVal settlement As Long, ByVal maturity As Long) As Double
' Semi-annual convention: 1 when the next coupon is ex-interest.
Public Declare Function BondExInt Lib "Quendar.dll" (ByVal frequency As Integer, ByVal settlement As Long, ByVal maturity As Long) As Integer
' General convention: writes frac, yearsAfterNext, exInterest and the clamped frequency; 1, or 0 for a null pointer.
Public Declare Function BondTreasuryParametersIntRet Lib "Quendar.dll" (ByVal settlement As Long, ByVal maturity As Long, ByVal basis As Integer, ByVal ex_interest_days As Integer, ByRef frac As Double, ByRef yearsAfterNext As Double, ByRef exInterest As Integer, ByRef frequency As Integer) As Long

' ---- Fixed income: durations, convexity, batch and date-driven exports ----
' Batch analytics: rows of six doubles (T, frac, exInterest, frequency, coupon, yield) in, rows of (dirty price, modified duration, convexity) out; always 0.
Public Declare Function vbBond Lib "Quendar.dll" (ByRef rows As Double, ByRef out As Double, ByVal count As Integer) As Integer
' Macaulay duration in years, flows summed one by one; 0.0 for a frequency below 1.
Public Declare Function BondMacDur Lib "Quendar.dll" (ByVal yearsAfterNext As Double, ByVal frac As Double, ByVal exInterest As Integer, ByVal frequency As Integer, ByVal coupon As Double, ByVal yield As Double) As Double
' Modified duration in years: the Macaulay duration over 1 + yield/frequency.
Public Declare Function BondModDur Lib "Quendar.dll" (ByVal yearsAfterNext As Double, ByVal frac As Double, ByVal exInterest As Integer, ByVal frequency As Integer, ByVal coupon As Double, ByVal yield As Double) As Double
' Convexity in years squared.
Public Declare Function BondConvex Lib "Quendar.dll" (ByVal yearsAfterNext As Double, ByVal frac As Double, ByVal exInterest As Integer, ByVal frequency As Integer, ByVal coupon As Double, ByVal yield As Double) As Double
' Portfolio yield of 1 + 7N packed doubles; rewrites the frequency and yield columns; 0.0 when none.
Public Declare Function BondIRR Lib "Quendar.dll" (ByRef portfolio As Double) As Double
' k-th moment of flow times about a horizon in years, over whole coupon periods.
Public Declare Function BondMPower Lib "Quendar.dll" (ByVal yearsAfterNext As Double, ByVal frac As Double, ByVal exInterest As Integer, ByVal frequency As Integer, ByVal coupon As Double, ByVal yield As Double, ByVal power As Integer, ByVal horizon As Double) As Double
' Dirty price per 100 from dates (serial days); clean when clean is 1.
Public Declare Function BondAustTreasuryPrice Lib "Quendar.dll" (ByVal settlement As Long, ByVal maturity As Long, ByVal coupon As Double, ByVal yield As Double, ByVal basis As Integer, ByVal ex_interest_days As Integer, ByVal frequency As Integer, ByVal clean As Integer) As Double
' Macaulay duration in years from dates (serial days); clean flag not read.
Public Declare Function BondAustTreasuryMacDuration Lib "Quendar.dll" (ByVal settlement As Long, ByVal maturity As Long, ByVal coupon As Double, ByVal yield As Double, ByVal basis As Integer, ByVal ex_interest_days As Integer, ByVal frequency As Integer, ByVal clean As Integer) As Double
' Modified duration in years from dates; clean flag not read.
Public Declare Function BondAustTreasuryModDuration Lib "Quendar.dll" (ByVal settlement As Long, ByVal maturity As Long, ByVal coupon As Double, ByVal yield As Double, ByVal basis As Integer, ByVal ex_interest_days As Integer, ByVal frequency As Integer, ByVal clean As Integer) As Double
' Convexity in years squared from dates; clean flag not read.
Public Declare Function BondAustTreasuryConvexity Lib "Quendar.dll" (ByVal settlement As Long, ByVal maturity As Long, ByVal coupon As Double, ByVal yield As Double, ByVal basis As Integer, ByVal ex_interest_days As Integer, ByVal frequency As Integer, ByVal clean As Integer) As Double
' Basis-point value per 100 from dates; clean flag not read.
Public Declare Function BondAustTreasuryBPV Lib "Quendar.dll" (ByVal settlement As Long, ByVal maturity As Long, ByVal coupon As Double, ByVal yield As Double, ByVal basis As Integer, ByVal ex_interest_days As Integer, ByVal frequency As Integer, ByVal clean As Integer) As Double
' Yield from dates and a price per 100 (clean when clean is 1); 0.0 when none.
Public Declare Function BondAustTreasuryIY Lib "Quendar.dll" (ByVal settlement As Long, ByVal maturity As Long, ByVal coupon As Double, ByVal price As Double, ByVal basis As Integer, ByVal ex_interest_days As Integer, ByVal frequency As Integer, ByVal clean As Integer) As Double
' Returns 22.22; its six 32-bit slots are not read.
Public Declare Function Test Lib "Quendar.dll" (ByVal slot1 As Long, ByVal slot2 As Long, ByVal slot3 As Long, ByVal slot4 As Long, ByVal slot5 As Long, ByVal slot6 As Long) As Double
' Coupons from the next coupon date to the horizon (serial days), reinvested at simple interest; per 100 at the horizon.
Public Declare Function CouponReinvestmentSum Lib "Quendar.dll" (ByVal settlement As Long, ByVal maturity As Long, ByVal horizon As Long, ByVal coupon As Double, ByVal rate As Double, ByVal frequency As Integer, ByVal ex_interest_days As Integer) As Double

' ---- Fixed income: curves and cash flows ----
' Dated cash-flow table (4 doubles a row: serial date, amount, zero rate, present value) off a zero curve, spline when interpolation is 0; returns the sum of present values.
Public Declare Function cash Lib "Quendar.dll" (ByVal nInstr As Integer, ByVal nCurve As Integer, ByRef kinds As Integer, ByVal value_date As Double, ByRef notionals As Double, ByRef maturities As Double, ByRef frequencies As Integer, ByRef coupons As Double, ByRef multipliers As Double, ByRef fixed_amounts As Double, ByRef curve_times As Double, ByRef curve_rates As Double, ByRef table As Double, ByVal interpolation As Integer) As Double
' Zero rates at the n par times from a par curve on a grid of m periods a year; 1, or 0 when rejected.
Public Declare Function par2zero Lib "Quendar.dll" (ByVal n As Integer, ByVal m As Integer, ByRef par_times As Double, ByRef par_rates As Double, ByRef zero_rates As Double) As Integer
' Dirty price per 100 off a zero curve, each flow moved by shift years; LinInt when interpolation is 0, else cubic spline.
Public Declare Function BondZero2Price Lib "Quendar.dll" (ByVal yearsAfterNext As Double, ByVal frac As Double, ByVal shift As Double, ByVal exInterest As Integer, ByVal frequency As Integer, ByVal coupon As Double, ByVal nCurve As Integer, ByRef curve_times As Double, ByRef curve_rates As Double, ByVal interpolation As Long) As Double
' Annual coupon at which the bond is worth par on a spline of the zero curve.
Public Declare Function BondZero2Par Lib "Quendar.dll" (ByVal yearsAfterNext As Double, ByVal frac As Double, ByVal exInterest As Integer, ByVal frequency As Integer, ByVal nCurve As Integer, ByRef curve_times As Double, ByRef curve_rates As Double) As Double
' Zero rates at k requested times from a par curve on a grid of m periods a year; 1, or 0 when rejected.
Public Declare Function BondPar2Z2 Lib "Quendar.dll" (ByVal m As Integer, ByVal n As Integer, ByVal k As Integer, ByRef par_times As Double, ByRef par_rates As Double, ByRef requested_times As Double, ByRef zero_rates As Double) As Integer
' Zero curve bootstrapped from coupon bonds quoted by yield: writes zero rates of the bonds maturing after settlement; returns 0.
Public Declare Function BondCoupon2Zero Lib "Quendar.dll" (ByVal n As Integer, ByVal settlement As Long, ByRef maturities As Long, ByRef coupons As Double, ByRef yields As Double, ByRef zero_rates As Double, ByVal basis As Integer, ByVal ex_interest_days As Integer, ByVal frequency As Integer, ByVal unused As Long, ByVal interpolation As Long) As Integer
' BondZero2PriceLinearInt: cdecl, not declared (Visual Basic calls only stdcall functions).
' Dirty price per 100 from dates on a spline of the zero curve at curve frequency m, carried forward to a horizon in years.
Public Declare Function BondTreasuryZero2Price Lib "Quendar.dll" (ByVal settlement As Long, ByVal maturity As Long, ByVal coupon As Double, ByVal yield As Double, ByVal basis As Integer, ByVal ex_interest_days As Integer, ByVal frequency As Integer, ByVal clean As Integer, ByVal horizon As Double, ByVal curve_frequency As Integer, ByVal nCurve As Integer, ByRef curve_times As Double, ByRef curve_rates As Double) As Double
' Discount factors at k requested times from a par curve on a grid of m periods a year; 1, or 0 when rejected.
Public Declare Function Par2Discount Lib "Quendar.dll" (ByVal m As Long, ByVal n As Long, ByVal k As Long, ByRef par_times As Double, ByRef par_rates As Double, ByRef requested_times As Double, ByRef discount_factors As Double) As Integer
' Writes each semi-annual bond's price on a parametric zero curve (type 1 in t, 2 in 1/t) and returns the sum of squared differences from its yield price; 0.0 when n <= 5.
Public Declare Function FitZeroCurve Lib "Quendar.dll" (ByVal n As Integer, ByVal settlement As Long, ByRef maturities As Long, ByRef coupons As Double, ByRef yields As Double, ByRef coefficients As Double, ByRef curve_prices As Double, ByVal typeCode As Integer, ByVal nCoef As Integer) As Double

' ---- Portfolio optimisation ----
' Weights x sum to 1 and meet the asset-major constraints, least sum of squares, short sales allowed (writes w[0..a-1]); invert's status, 0 with w untouched when rejected.
Public Declare Function vbWRMLA Lib "Quendar.dll" (ByRef values As Double, ByRef w As Double, ByVal a As Integer, ByVal m As Integer) As Integer
' As vbWRMLA with weights of at least 0, through the complementary-pivot solver; 1 (also when rejected, w untouched; no solution gives weights 0).
Public Declare Function vbWRMLN Lib "Quendar.dll" (ByRef values As Double, ByRef w As Double, ByVal a As Integer, ByVal m As Integer) As Integer
' Variance of the minimum-variance weights of target mean t, short sales allowed; 0.0 when rejected.
Public Declare Function vbVSSA Lib "Quendar.dll" (ByRef values As Double, ByVal n As Integer) As Double
' Minimum-variance weights summing to 1 with target mean t, short sales allowed; invert's status, 0 when rejected.
Public Declare Function vbWSSA Lib "Quendar.dll" (ByRef values As Double, ByRef w As Double, ByVal n As Integer) As Integer
' As vbVSSA with k further equality blocks behind t.
Public Declare Function vbVRSSA Lib "Quendar.dll" (ByRef values As Double, ByVal n As Integer, ByVal k As Integer) As Double
' As vbWSSA with k further equality blocks behind t; the fifth argument is not read.
Public Declare Function vbWRSSA Lib "Quendar.dll" (ByRef values As Double, ByRef w As Double, ByVal n As Integer, ByVal k As Integer, ByVal unused As Integer) As Integer
' Sum of squared weights of the least-squares weights under m constraint-row blocks; 0.0 when rejected.
Public Declare Function vbVMLA Lib "Quendar.dll" (ByRef values As Double, ByVal a As Integer, ByVal m As Integer) As Double
' Least sum of squared weights under m constraint-row blocks; invert's status, 0 when rejected.
Public Declare Function vbWMLA Lib "Quendar.dll" (ByRef values As Double, ByRef w As Double, ByVal a As Integer, ByVal m As Integer) As Integer
' Variance of the no-short-sales minimum-variance weights of target mean t; 0.0 when rejected or without a solution.
Public Declare Function vbVSSN Lib "Quendar.dll" (ByRef values As Double, ByVal n As Integer) As Double
' No-short-sales minimum-variance weights summing to 1 with target mean t; 1 (weights 0 when t is outside the means or no solution).
Public Declare Function vbWSSN Lib "Quendar.dll" (ByRef values As Double, ByRef w As Double, ByVal n As Integer) As Integer
' As vbVSSN with k equality and m inequality blocks behind t.
Public Declare Function vbVRSSN Lib "Quendar.dll" (ByRef values As Double, ByVal n As Integer, ByVal k As Integer, ByVal m As Integer) As Double
' As vbWSSN with k equality and m inequality blocks behind t.
Public Declare Function vbWRSSN Lib "Quendar.dll" (ByRef values As Double, ByRef w As Double, ByVal n As Integer, ByVal k As Integer, ByVal m As Integer) As Integer
' No-short-sales minimum-variance weights under the covariance-constraint array's k equalities and m inequalities; 1.
Public Declare Function vbWGSSN Lib "Quendar.dll" (ByRef values As Double, ByRef w As Double, ByVal n As Integer, ByVal k As Integer, ByVal m As Integer) As Integer
' Sum of squared weights of vbWRMLA's weights; 0.0 when rejected.
Public Declare Function vbVRMLA Lib "Quendar.dll" (ByRef values As Double, ByVal a As Integer, ByVal m As Integer) As Double
' Least sum of squares under the asset-major constraints with the first weight fixed at 1; invert's status, 0 when rejected.
Public Declare Function vbWRML1 Lib "Quendar.dll" (ByRef values As Double, ByRef w As Double, ByVal a As Integer, ByVal m As Integer) As Integer
' Minimum-variance weights under the covariance-constraint array's k equalities, short sales allowed; invert's status, 0 when rejected.
Public Declare Function vbWGSSA Lib "Quendar.dll" (ByRef values As Double, ByRef w As Double, ByVal n As Integer, ByVal k As Integer) As Integer
' Least sum of squares under the asset-major constraints alone, short sales allowed; invert's status, 0 when rejected.
Public Declare Function vbQRMLA Lib "Quendar.dll" (ByRef values As Double, ByRef w As Double, ByVal a As Integer, ByVal m As Integer) As Integer
' As vbQRMLA with weights of at least 0; 1.
Public Declare Function vbQRMLN Lib "Quendar.dll" (ByRef values As Double, ByRef w As Double, ByVal a As Integer, ByVal m As Integer) As Integer
' Weights on the k + 1 assets nearest the target attributes, reproducing them; 1, 0 (w untouched) for a zero spread or a singular system.
Public Declare Function WNearestA Lib "Quendar.dll" (ByRef values As Double, ByRef w As Double, ByVal a As Integer, ByVal k As Integer) As Integer
' For one attribute, weights on the nearest asset and one across the target; 1, 0 (w untouched) for a zero spread.
Public Declare Function WNearestN Lib "Quendar.dll" (ByRef values As Double, ByRef w As Double, ByVal a As Integer, ByVal k As Integer) As Integer
' Minimum-variance weights summing to 1, short sales allowed; invert's status, 0 when rejected or the inverse sums to 0.
Public Declare Function WMVPSSA Lib "Quendar.dll" (ByRef values As Double, ByRef w As Double, ByVal n As Integer) As Integer
' Weights summing to 1 that maximise mean less half the variance, short sales allowed; invert's status, 0 when rejected.
Public Declare Function WGrowthSSA Lib "Quendar.dll" (ByRef values As Double, ByRef w As Double, ByVal n As Integer) As Integer
' No-short-sales minimum-variance weights summing to 1; 1.
Public Declare Function WMVPSSN Lib "Quendar.dll" (ByRef values As Double, ByRef w As Double, ByVal n As Integer) As Integer
' No-short-sales weights maximising mean less half the variance; rewrites the growth dump; 1.
Public Declare Function WGrowthSSN Lib "Quendar.dll" (ByRef values As Double, ByRef w As Double, ByVal n As Integer) As Integer
' No-short-sales weights maximising mean less lambda times half the variance; 1.
Public Declare Function WGeneralSSN Lib "Quendar.dll" (ByRef values As Double, ByRef w As Double, ByVal n As Integer, ByVal lambda As Double) As Integer

' ---- Option and rate-derivative valuation ----
' One option (type "C"/"P", style "A"/"E", method "A" closed form, "B" tree, other mixed); tree steps of 0 or below are taken as 10, and steps above 198 are valued at 198; writes out[6]: value, delta, gamma, theta per day, vega per point, implied volatility (fraction); 0.0 with nothing written for a null or empty text or null out.
Public Declare Function GenOption Lib "Quendar.dll" (ByVal mode As Long, ByVal typeCode As String, ByVal style As String, ByVal method As String, ByVal spot As Double, ByVal strike As Double, ByVal term As Double, ByVal volatility As Double, ByVal rate As Double, ByVal yield As Double, ByVal market_price As Double, ByVal steps As Integer, ByRef out As Double) As Double
' Swap receiving the forward curve's rates and paying a fixed rate, per 100; 0.0 when rejected.
Public Declare Function SwapValue Lib "Quendar.dll" (ByVal n As Long, ByRef times As Double, ByRef rates As Double, ByVal frequency As Double, ByVal fixed_rate As Double, ByVal maturity As Double) As Double
' Cap on a curve of simple forward rates, per 100; 0.0 when rejected.
Public Declare Function CapValue Lib "Quendar.dll" (ByVal n As Long, ByRef times As Double, ByRef rates As Double, ByVal frequency As Double, ByVal strike_rate As Double, ByVal volatility As Double, ByVal maturity As Double) As Double
' Floor on a curve of simple forward rates, per 100; 0.0 when rejected.
Public Declare Function FloorValue Lib "Quendar.dll" (ByVal n As Long, ByRef times As Double, ByRef rates As Double, ByVal frequency As Double, ByVal strike_rate As Double, ByVal volatility As Double, ByVal maturity As Double) As Double
' Swap on a curve of discount factors, per 100; 0.0 when rejected.
Public Declare Function DiscSwapValue Lib "Quendar.dll" (ByVal n As Long, ByRef times As Double, ByRef discounts As Double, ByVal frequency As Double, ByVal fixed_rate As Double, ByVal maturity As Double) As Double
' Floor on a curve of discount factors, per 100; 0.0 when rejected.
Public Declare Function DiscFloorValue Lib "Quendar.dll" (ByVal n As Long, ByRef times As Double, ByRef discounts As Double, ByVal frequency As Double, ByVal strike_rate As Double, ByVal volatility As Double, ByVal maturity As Double) As Double

' ---- Statistics and regression ----
' Population covariance matrix (divisor T) of T rows of n series; 1, or 0 when T < 1 or n < 0.
Public Declare Function vbCovar Lib "Quendar.dll" (ByRef observations As Double, ByRef covariance As Double, ByVal T As Integer, ByVal n As Integer) As Integer
' Correlation matrix of T rows of n series (0 for a series without positive variance); 1, or 0 when T < 1 or n < 0.
Public Declare Function vbCorrel Lib "Quendar.dll" (ByRef observations As Double, ByRef correlation As Double, ByVal T As Integer, ByVal n As Integer) As Integer
' Polynomial fit of degree deg in x scaled into [0, 1], values at xe into fit; x and xe left scaled; deg, or 0 when rejected.
Public Declare Function PolyReg Lib "Quendar.dll" (ByVal n As Integer, ByVal deg As Integer, ByVal m As Integer, ByRef x As Double, ByRef y As Double, ByRef xe As Double, ByRef fit As Double) As Integer
' As PolyReg on x and xe replaced by 1 / (1 + x) first (-1 by 1000000); deg >= 1.
Public Declare Function InvPolyReg Lib "Quendar.dll" (ByVal n As Integer, ByVal deg As Integer, ByVal m As Integer, ByRef x As Double, ByRef y As Double, ByRef xe As Double, ByRef fit As Double) As Integer
' As PolyReg on x and xe replaced by (1 - 1.1^x) / 0.1 first; deg >= 1.
Public Declare Function AnnPolyReg Lib "Quendar.dll" (ByVal n As Integer, ByVal deg As Integer, ByVal m As Integer, ByRef x As Double, ByRef y As Double, ByRef xe As Double, ByRef fit As Double) As Integer
' Regression of y on k regressors (data: y, then each regressor, n values each) into coef; k, or 0 when rejected.
Public Declare Function LinearRegression Lib "Quendar.dll" (ByVal n As Integer, ByVal k As Integer, ByRef data As Double, ByRef coef As Double) As Integer
' Covariance matrix as vbCovar from single-precision observations, column sums kept in single precision.
Public Declare Function vbCovarFloat Lib "Quendar.dll" (ByRef observations As Single, ByRef covariance As Double, ByVal T As Integer, ByVal n As Integer) As Integer

' ---- Trading-rule back-tests ----
' Moving-average crossover (lengthA's average first): per side closes, wins, days, profit, log return into results[10]; 1, or 0 with ten zeros.
Public Declare Function TwoMA Lib "Quendar.dll" (ByVal count As Integer, ByVal lengthA As Integer, ByVal lengthB As Integer, ByRef dates As Double, ByRef prices As Double, ByVal cost As Double, ByRef results As Double) As Integer
' Turn of the month: totals into results[0..8], per-month table into results[11..70]; 1 (0 only for a null pointer or no memory).
Public Declare Function MonthEndTrading Lib "Quendar.dll" (ByVal count As Integer, ByVal daysBefore As Integer, ByVal daysAfter As Integer, ByRef dates As Double, ByRef prices As Double, ByVal cost As Double, ByRef results As Double) As Integer
' Filter rule with log-ratio filters: per side gain, whole days, log returns and trades into results[10]; 1 (0 only for a null pointer).
Public Declare Function FilterTrading Lib "Quendar.dll" (ByVal count As Integer, ByVal upFilter As Double, ByVal downFilter As Double, ByRef dates As Double, ByRef prices As Double, ByVal cost As Double, ByRef results As Double) As Integer
' Crossover of the shorter and longer averages with per-day averages, equity (side -1, 1 or both) and signals; results[6]; 1, or 0 with six zeros.
Public Declare Function VelmorasTwoMA Lib "Quendar.dll" (ByVal count As Integer, ByVal lengthA As Integer, ByVal lengthB As Integer, ByRef prices As Double, ByRef shortAverage As Double, ByRef longAverage As Double, ByRef equity As Double, ByRef signal As Integer, ByVal cost As Double, ByVal side As Integer, ByRef results As Double) As Integer
' First passages of a gain over the series: statistics into results[0..5], durations from results[6]; returns their number.
Public Declare Function Vintrope Lib "Quendar.dll" (ByVal count As Integer, ByVal gain As Double, ByRef times As Double, ByRef prices As Double, ByRef results As Double) As Integer
' First passages of a gain from samples random starts (shared uniform stream): as Vintrope, statistics from four durations.
Public Declare Function VintropeVariant Lib "Quendar.dll" (ByVal samples As Integer, ByVal count As Integer, ByVal gain As Double, ByRef times As Double, ByRef prices As Double, ByRef results As Double) As Integer
