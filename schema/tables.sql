-- The 57 tables of the delivered database, columns in the order the program relies on.
-- Types: money NUMERIC (yuan), dates and times TEXT "yyyy-MM-dd hh:mm:ss", yes/no BOOLEAN 0/1.

-- The institution using the program; exactly one row.
CREATE TABLE [用户信息] (
    [用户名称] TEXT,
    [联系电话] TEXT,
    [电子邮箱] TEXT,
    [公司网址] TEXT,
    [联系地址] TEXT
);

-- Exactly one row, updated without a where clause.
CREATE TABLE [系统参数] (
    [最多床位] INTEGER,
    [退费天数] INTEGER,
    [每日提醒] BOOLEAN NOT NULL DEFAULT 0
);

CREATE TABLE [楼宇信息] (
    [楼宇编号] TEXT COLLATE NOCASE,
    [楼宇名称] TEXT COLLATE NOCASE,
    [说明] TEXT
);

CREATE TABLE [楼层信息] (
    [楼宇编号] TEXT COLLATE NOCASE,
    [楼层编号] TEXT COLLATE NOCASE,
    [楼层名称] TEXT,
    [主管护工] TEXT,
    [说明] TEXT
);

-- Grids address the columns by position: keep the order.
CREATE TABLE [房间信息] (
    [楼宇编号] TEXT COLLATE NOCASE,
    [楼层] TEXT,
    [房间] TEXT COLLATE NOCASE,
    [类型] TEXT,
    [朝向] TEXT,
    [1床] TEXT,
    [2床] TEXT,
    [3床] TEXT,
    [4床] TEXT,
    [5床] TEXT,
    [6床] TEXT,
    [7床] TEXT,
    [8床] TEXT,
    [说明] TEXT,
    [床位数] INTEGER,
    [合同1] TEXT,
    [合同2] TEXT,
    [合同3] TEXT,
    [合同4] TEXT,
    [合同5] TEXT,
    [合同6] TEXT,
    [合同7] TEXT,
    [合同8] TEXT
);

CREATE TABLE [护理级别信息] (
    [护理级别] TEXT COLLATE NOCASE,
    [管理费] NUMERIC,
    [服务费用] NUMERIC,
    [床位费] NUMERIC,
    [伙食费] NUMERIC,
    [合计] NUMERIC,
    [说明] TEXT
);

CREATE TABLE [初始费用信息] (
    [编码] TEXT COLLATE NOCASE,
    [项目] TEXT,
    [出院退款] BOOLEAN NOT NULL DEFAULT 0,
    [金额] NUMERIC,
    [说明] TEXT
);

CREATE TABLE [特殊费用信息] (
    [编码] TEXT COLLATE NOCASE,
    [项目] TEXT COLLATE NOCASE,
    [价格] NUMERIC,
    [说明] TEXT
);

CREATE TABLE [阶段费用信息] (
    [编码] TEXT COLLATE NOCASE,
    [名称] TEXT,
    [起始日期] TEXT,
    [截止日期] TEXT,
    [费用] NUMERIC,
    [说明] TEXT
);

CREATE TABLE [本人成分] (
    [编号] INTEGER PRIMARY KEY AUTOINCREMENT,
    [内容] TEXT
);

CREATE TABLE [部门] (
    [编号] INTEGER PRIMARY KEY AUTOINCREMENT,
    [内容] TEXT
);

CREATE TABLE [房间类型] (
    [编号] INTEGER PRIMARY KEY AUTOINCREMENT,
    [内容] TEXT
);

CREATE TABLE [房间朝向] (
    [编号] INTEGER PRIMARY KEY AUTOINCREMENT,
    [内容] TEXT
);

CREATE TABLE [奖惩类型] (
    [编号] INTEGER PRIMARY KEY AUTOINCREMENT,
    [内容] TEXT
);

CREATE TABLE [媒介渠道] (
    [编号] INTEGER PRIMARY KEY AUTOINCREMENT,
    [内容] TEXT
);

CREATE TABLE [民族] (
    [编号] INTEGER PRIMARY KEY AUTOINCREMENT,
    [内容] TEXT
);

CREATE TABLE [神智情况] (
    [编号] INTEGER PRIMARY KEY AUTOINCREMENT,
    [内容] TEXT
);

CREATE TABLE [事故类别] (
    [编号] INTEGER PRIMARY KEY AUTOINCREMENT,
    [内容] TEXT
);

CREATE TABLE [现金记账项目] (
    [编号] INTEGER PRIMARY KEY AUTOINCREMENT,
    [内容] TEXT
);

CREATE TABLE [信仰] (
    [编号] INTEGER PRIMARY KEY AUTOINCREMENT,
    [内容] TEXT
);

CREATE TABLE [学历] (
    [编号] INTEGER PRIMARY KEY AUTOINCREMENT,
    [内容] TEXT
);

CREATE TABLE [医疗保险] (
    [编号] INTEGER PRIMARY KEY AUTOINCREMENT,
    [内容] TEXT
);

CREATE TABLE [与老人关系] (
    [编号] INTEGER PRIMARY KEY AUTOINCREMENT,
    [内容] TEXT
);

CREATE TABLE [政治面貌] (
    [编号] INTEGER PRIMARY KEY AUTOINCREMENT,
    [内容] TEXT
);

CREATE TABLE [职务] (
    [编号] INTEGER PRIMARY KEY AUTOINCREMENT,
    [内容] TEXT
);

CREATE TABLE [主要疾病] (
    [编号] INTEGER PRIMARY KEY AUTOINCREMENT,
    [内容] TEXT
);

CREATE TABLE [咨询方式] (
    [编号] INTEGER PRIMARY KEY AUTOINCREMENT,
    [内容] TEXT
);

CREATE TABLE [咨询意向] (
    [编号] INTEGER PRIMARY KEY AUTOINCREMENT,
    [内容] TEXT
);

CREATE TABLE [自理情况] (
    [编号] INTEGER PRIMARY KEY AUTOINCREMENT,
    [内容] TEXT
);

-- One row per admission; grids and the insert address the 49 columns in this order.
CREATE TABLE [老人信息] (
    [合同号] TEXT,
    [状态] TEXT,
    [姓名] TEXT,
    [性别] TEXT,
    [媒介渠道] TEXT,
    [入住日期] TEXT,
    [护理员] TEXT,
    [楼宇] TEXT,
    [房间] TEXT,
    [床位] TEXT,
    [月费用] NUMERIC,
    [日费用] NUMERIC,
    [押金合计] NUMERIC,
    [床位费] NUMERIC,
    [民族] TEXT,
    [出生日期] TEXT,
    [自理情况] TEXT,
    [护理级别] TEXT,
    [成分] TEXT,
    [信仰] TEXT,
    [身份证号] TEXT,
    [户籍] TEXT,
    [办理人] TEXT,
    [出院日期] TEXT,
    [卡号] TEXT,
    [手机] TEXT,
    [政治面貌] TEXT,
    [神智] TEXT,
    [脉搏] TEXT,
    [血压] TEXT,
    [过敏药物] TEXT,
    [主治医院] TEXT,
    [主要疾病] TEXT,
    [主治医师] TEXT,
    [现在病史] TEXT,
    [医院电话] TEXT,
    [饮食特点] TEXT,
    [性格心理] TEXT,
    [嗜好] TEXT,
    [特殊要求] TEXT,
    [异常表现] TEXT,
    [医疗保险] TEXT,
    [说明] TEXT,
    [备注] TEXT,
    [老人余额] NUMERIC,
    [最后缴费时间] TEXT,
    [初始费] BOOLEAN NOT NULL DEFAULT 0,
    [顺序] INTEGER,
    [老人亲属] TEXT
);

CREATE TABLE [老人亲属] (
    [编号] INTEGER PRIMARY KEY AUTOINCREMENT,
    [合同号] TEXT,
    [姓名] TEXT,
    [关系] TEXT,
    [联系电话] TEXT,
    [身份证号] TEXT,
    [工作单位] TEXT,
    [住址] TEXT,
    [备注] TEXT
);

CREATE TABLE [老人初始费] (
    [合同号] TEXT,
    [编码] TEXT,
    [项目] TEXT,
    [出院退款] BOOLEAN NOT NULL DEFAULT 0,
    [金额] NUMERIC,
    [有效] BOOLEAN NOT NULL DEFAULT 0,
    [说明] TEXT
);

-- Scratch: the relatives being edited. Written by position; the last column is the moment the row was written.
CREATE TABLE [临时老人亲属] (
    [姓名] TEXT,
    [关系] TEXT,
    [联系电话] TEXT,
    [身份证号] TEXT,
    [工作单位] TEXT,
    [住址] TEXT,
    [备注] TEXT,
    [时间] TEXT
);

-- Scratch: the initial fees being edited. Written by position; the last column is the moment the row was written.
CREATE TABLE [临时初始费] (
    [编码] TEXT,
    [项目] TEXT,
    [出院退款] BOOLEAN NOT NULL DEFAULT 0,
    [金额] NUMERIC,
    [有效] BOOLEAN NOT NULL DEFAULT 0,
    [说明] TEXT,
    [时间] TEXT
);

-- Scratch: the charge list handed to the settlement window; written by position.
CREATE TABLE [临时缴费明细] (
    [序号] INTEGER,
    [类型] TEXT,
    [状态] TEXT,
    [金额] NUMERIC,
    [说明] TEXT,
    [原编号] INTEGER,
    [费用名称] TEXT
);

-- Scratch: the selected resident's pending charges; same shape as [临时缴费明细].
CREATE TABLE [临时缴费明细1] (
    [序号] INTEGER,
    [类型] TEXT,
    [状态] TEXT,
    [金额] NUMERIC,
    [说明] TEXT,
    [原编号] INTEGER,
    [费用名称] TEXT
);

-- [编号] is referred to by [原编号] of the charge lists: never reuse a number.
CREATE TABLE [老人缴费明细] (
    [编号] INTEGER PRIMARY KEY AUTOINCREMENT,
    [合同号] TEXT,
    [缴费单号] TEXT,
    [日期] TEXT,
    [类型] TEXT,
    [状态] TEXT,
    [老人] TEXT,
    [金额] NUMERIC,
    [操作员] TEXT,
    [说明] TEXT,
    [费用名称] TEXT
);

CREATE TABLE [缴费单号] (
    [日期] TEXT,
    [缴费单号] TEXT
);

CREATE TABLE [老人现金记账] (
    [编号] INTEGER PRIMARY KEY AUTOINCREMENT,
    [合同号] TEXT,
    [单号] TEXT,
    [类型] TEXT,
    [收款日期] TEXT,
    [结算日期] TEXT,
    [老人] TEXT,
    [收款人] TEXT,
    [项目] TEXT,
    [应收金额] NUMERIC,
    [优惠金额] NUMERIC,
    [实收金额] NUMERIC,
    [现金付款] NUMERIC,
    [刷卡付款] NUMERIC,
    [老人银行] NUMERIC,
    [转账付款] NUMERIC,
    [说明] TEXT
);

CREATE TABLE [老人银行明细] (
    [编号] INTEGER PRIMARY KEY AUTOINCREMENT,
    [合同号] TEXT,
    [老人] TEXT,
    [清单类型] TEXT,
    [发生金额] NUMERIC,
    [剩余金额] NUMERIC,
    [结算方式] TEXT,
    [存取款人] TEXT,
    [与老人关系] TEXT,
    [存取日期] TEXT,
    [操作员] TEXT,
    [操作时间] TEXT
);

-- Scratch: the arrears list; written by position.
CREATE TABLE [老人欠费清单] (
    [序号] INTEGER,
    [合同号] TEXT,
    [老人] TEXT,
    [性别] TEXT,
    [楼宇] TEXT,
    [房间] TEXT,
    [床位] TEXT,
    [欠费金额] NUMERIC,
    [说明] TEXT
);

CREATE TABLE [老人特殊服务] (
    [编号] INTEGER PRIMARY KEY AUTOINCREMENT,
    [合同号] TEXT,
    [服务日期] TEXT,
    [老人] TEXT,
    [状态] TEXT,
    [服务项目] TEXT,
    [金额] NUMERIC,
    [说明] TEXT,
    [操作员] TEXT,
    [操作日期] TEXT,
    [缴款日期] TEXT,
    [缴款单号] TEXT
);

-- [天数] is text as the records hold it; [天数1] carries the same count as a number.
CREATE TABLE [老人请假] (
    [编号] INTEGER PRIMARY KEY AUTOINCREMENT,
    [合同号] TEXT,
    [老人] TEXT,
    [状态] TEXT,
    [楼宇] TEXT,
    [房间] TEXT,
    [报假日期] TEXT,
    [销假日期] TEXT,
    [天数] TEXT,
    [天数1] INTEGER,
    [说明] TEXT,
    [办理人] TEXT,
    [操作日期] TEXT,
    [退款日期] TEXT,
    [退款单号] TEXT
);

CREATE TABLE [办理退住] (
    [合同号] TEXT,
    [姓名] TEXT,
    [性别] TEXT,
    [退住日期] TEXT,
    [退住类型] TEXT,
    [入住日期] TEXT,
    [楼宇] TEXT,
    [房间] TEXT,
    [床位] TEXT,
    [说明] TEXT
);

CREATE TABLE [老人护理] (
    [编号] INTEGER PRIMARY KEY AUTOINCREMENT,
    [合同号] TEXT,
    [日期] TEXT,
    [老人] TEXT,
    [健康情况] TEXT,
    [护理及用药情况] TEXT
);

CREATE TABLE [老人事故] (
    [编号] INTEGER PRIMARY KEY AUTOINCREMENT,
    [合同号] TEXT,
    [老人] TEXT,
    [责任人] TEXT,
    [时间] TEXT,
    [事故类型] TEXT,
    [事故原因] TEXT
);

-- Scratch: the birthday list; written by position (the first column holds the contract number, empty for staff).
CREATE TABLE [生日提醒] (
    [合同号] TEXT,
    [类型] TEXT,
    [姓名] TEXT,
    [性别] TEXT,
    [年龄] INTEGER,
    [生日] TEXT
);

-- [编号] is copied as text into reserved bed slots: never reuse a number.
CREATE TABLE [咨询接待] (
    [编号] INTEGER PRIMARY KEY AUTOINCREMENT,
    [状态] TEXT,
    [咨询日期] TEXT,
    [咨询人] TEXT,
    [关系] TEXT,
    [老人] TEXT,
    [性别] TEXT,
    [年龄] TEXT,
    [自理情况] TEXT,
    [咨询方式] TEXT,
    [咨询意向] TEXT,
    [媒介渠道] TEXT,
    [计划入住] TEXT,
    [预约房间] TEXT,
    [床号] TEXT,
    [入住登记] TEXT,
    [接待人] TEXT,
    [联系方式] TEXT,
    [成分] TEXT,
    [次数] INTEGER,
    [家庭住址] TEXT,
    [备注] TEXT,
    [楼宇] TEXT,
    [预约撤销] BOOLEAN NOT NULL DEFAULT 0
);

-- [来访人数] is text: the editor stores what was typed, empty included.
CREATE TABLE [来访登记] (
    [编号] INTEGER PRIMARY KEY AUTOINCREMENT,
    [合同号] TEXT,
    [受访老人] TEXT,
    [楼宇名称] TEXT,
    [房间号] TEXT,
    [来访人] TEXT,
    [证件号码] TEXT,
    [联系电话] TEXT,
    [来访人数] TEXT,
    [来访时间] TEXT,
    [离开时间] TEXT,
    [备注] TEXT,
    [操作员] TEXT
);

CREATE TABLE [员工信息] (
    [编号] INTEGER PRIMARY KEY AUTOINCREMENT,
    [状态] TEXT,
    [姓名] TEXT,
    [身份证号] TEXT,
    [性别] TEXT,
    [出生日期] TEXT,
    [入职日期] TEXT,
    [部门] TEXT,
    [职务] TEXT,
    [所属楼宇] TEXT,
    [健康状况] TEXT,
    [婚姻] TEXT,
    [电话] TEXT,
    [学历] TEXT,
    [专业] TEXT,
    [所持证书] TEXT,
    [职称] TEXT,
    [工资] NUMERIC,
    [外语水平] TEXT,
    [备注] TEXT,
    [毕业院校] TEXT,
    [户籍所在地] TEXT,
    [通讯地址] TEXT
);

CREATE TABLE [员工请假] (
    [编号] INTEGER PRIMARY KEY AUTOINCREMENT,
    [员工姓名] TEXT,
    [请假日期] TEXT,
    [销假日期] TEXT,
    [请假事由] TEXT,
    [说明] TEXT,
    [操作员] TEXT,
    [操作日期] TEXT
);

CREATE TABLE [员工奖惩] (
    [编号] INTEGER PRIMARY KEY AUTOINCREMENT,
    [员工姓名] TEXT,
    [日期] TEXT,
    [奖惩类型] TEXT,
    [奖惩原因] TEXT,
    [金额] NUMERIC,
    [说明] TEXT,
    [操作员] TEXT,
    [操作日期] TEXT
);

-- [库存数量] may hold decimals.
CREATE TABLE [商品信息] (
    [商品编号] TEXT COLLATE NOCASE,
    [商品名称] TEXT,
    [规格型号] TEXT,
    [单位] TEXT,
    [库存数量] NUMERIC,
    [预设进价] NUMERIC,
    [预设出价] NUMERIC,
    [生产厂商] TEXT,
    [备注] TEXT
);

-- The first column is a row key the program never writes. [进退单]: 1 stock in, 0 stock out.
CREATE TABLE [商品进退单] (
    [编号] INTEGER PRIMARY KEY AUTOINCREMENT,
    [开单日期] TEXT,
    [商品编号] TEXT COLLATE NOCASE,
    [商品名称] TEXT,
    [单位] TEXT,
    [单价] NUMERIC,
    [数量] NUMERIC,
    [总金额] NUMERIC,
    [备注] TEXT,
    [进退单] BOOLEAN NOT NULL DEFAULT 0
);

-- [操作密码] holds the hashed form (or plain text until its first change).
CREATE TABLE [操作人员] (
    [操作人员] TEXT COLLATE NOCASE,
    [操作密码] TEXT
);

CREATE TABLE [工作人员操作权限] (
    [操作人员] TEXT COLLATE NOCASE,
    [系统功能类别] TEXT,
    [系统功能名称] TEXT,
    [操作权限] BOOLEAN NOT NULL DEFAULT 0
);

-- The master list of functions; never written by the program.
CREATE TABLE [操作权限集合表] (
    [系统功能类别] TEXT,
    [系统功能名称] TEXT
);
